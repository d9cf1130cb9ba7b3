/*
 * Indexes a copy of the registrations by type for the root state, so services added after Build()
 * do not reach a provider already built.
 */
#include "platform/services/service_collection.hpp"

#include "platform/services/service_provider.hpp"
#include "platform/services/service_provider_state.hpp"

namespace cantivale::platform {

ServiceProvider ServiceCollection::Build() const {
  auto registry = std::make_shared<detail::ServiceRegistry>();
  registry->Descriptors = descriptors_;
  for (std::size_t position = 0; position < descriptors_.size(); ++position) {
    // Positions go in ascending, so back() is the latest registration.
    registry->ByType[descriptors_[position].Type].push_back(position);
  }
  return ServiceProvider(std::make_shared<detail::ServiceProviderState>(std::move(registry)));
}

}  // namespace cantivale::platform
