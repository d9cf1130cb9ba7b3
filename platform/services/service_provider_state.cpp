/*
 * Makes an instance once in the state that owns its lifetime and keeps it until that state is
 * destroyed. Instance() finds the owner first: a scope passes singletons to the root, and the root
 * refuses scoped services. The owner answers from its map or runs the factory in Create(), which
 * may re-enter Instance() for dependencies.
 */
#include "platform/services/service_provider_state.hpp"

#include <utility>

#include <boost/core/demangle.hpp>

#include "platform/services/service_provider.hpp"
#include "platform/services/service_resolution_exception.hpp"

namespace cantivale::platform::detail {

ServiceProviderState::ServiceProviderState(std::shared_ptr<const ServiceRegistry> registry)
    : registry_(std::move(registry)) {}

ServiceProviderState::ServiceProviderState(std::shared_ptr<ServiceProviderState> root)
    : registry_(root->registry_), root_(std::move(root)) {}

ServiceProviderState::~ServiceProviderState() {
  // The map must let go first; otherwise popping the vector would not release anything and the map
  // would set the order of destruction.
  instances_.clear();
  while (!creation_order_.empty()) creation_order_.pop_back();
}

const std::vector<std::size_t>& ServiceProviderState::Registrations(std::type_index type) const {
  static const std::vector<std::size_t> none;
  auto found = registry_->ByType.find(type);
  return found == registry_->ByType.end() ? none : found->second;
}

std::shared_ptr<void> ServiceProviderState::Instance(std::size_t position) {
  const auto& descriptor = registry_->Descriptors[position];
  // The root runs the factory even when a scope asks, so a singleton that needs a scoped service
  // throws instead of capturing one scope's instance.
  if (descriptor.Lifetime == ServiceLifetime::Singleton && root_) return root_->Instance(position);
  if (descriptor.Lifetime == ServiceLifetime::Scoped && !root_) {
    throw ServiceResolutionException("Cannot resolve scoped service '" + TypeName(descriptor.Type) +
                                     "' from the root provider; create a scope first.");
  }
  if (auto found = instances_.find(position); found != instances_.end()) return found->second;
  return Create(position);
}

std::shared_ptr<ServiceProviderState> ServiceProviderState::RootState() { return root_ ? root_ : shared_from_this(); }

std::shared_ptr<void> ServiceProviderState::Create(std::size_t position) {
  const auto& descriptor = registry_->Descriptors[position];
  // If A's factory asks for B and B's asks for A, the second insert of A fails here instead of
  // recursing without end.
  if (!under_construction_.insert(position).second) {
    throw ServiceResolutionException("A circular dependency was detected for service '" + TypeName(descriptor.Type) +
                                     "'.");
  }
  std::shared_ptr<void> instance;
  try {
    ServiceProvider provider(shared_from_this());
    instance = descriptor.Factory(provider);
  } catch (...) {
    under_construction_.erase(position);
    throw;
  }
  under_construction_.erase(position);
  instances_.emplace(position, instance);
  // Dependencies resolved inside the factory were recorded before this one, so they are destroyed
  // after it.
  creation_order_.push_back(instance);
  return instance;
}

std::string TypeName(std::type_index type) { return boost::core::demangle(type.name()); }

}  // namespace cantivale::platform::detail
