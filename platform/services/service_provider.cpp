/*
 * Turns a requested type into registration positions and leaves making and keeping instances to
 * the state it points to. A single request takes the type's last position, a request for all takes
 * each in order. Both go through the state's Instance(), so they share the same objects.
 */
#include "platform/services/service_provider.hpp"

#include <utility>

#include "platform/services/service_provider_state.hpp"

namespace cantivale::platform {

ServiceProvider::ServiceProvider(std::shared_ptr<detail::ServiceProviderState> state) : state_(std::move(state)) {}

// A moved-from provider has no state left and must not be asked for services.
ServiceProvider::ServiceProvider(ServiceProvider&&) noexcept = default;
ServiceProvider& ServiceProvider::operator=(ServiceProvider&&) noexcept = default;
ServiceProvider::~ServiceProvider() = default;

std::shared_ptr<void> ServiceProvider::Resolve(std::type_index type, bool required) const {
  const auto& registrations = state_->Registrations(type);
  if (registrations.empty()) {
    if (!required) return nullptr;
    throw ServiceResolutionException("No service for type '" + detail::TypeName(type) + "' has been registered.");
  }
  return state_->Instance(registrations.back());
}

std::vector<std::shared_ptr<void>> ServiceProvider::ResolveAll(std::type_index type) const {
  std::vector<std::shared_ptr<void>> services;
  for (auto position : state_->Registrations(type)) services.push_back(state_->Instance(position));
  return services;
}

ServiceScope ServiceProvider::CreateScope() const {
  // Built on the root's state even when called on a scope, so scopes do not nest or share scoped
  // instances.
  return ServiceScope(ServiceProvider(std::make_shared<detail::ServiceProviderState>(state_->RootState())));
}

}  // namespace cantivale::platform
