// What a ServiceProvider holds: the registrations (shared by the root and its
// scopes) and the instances made so far. The root's state keeps singletons; a
// scope's state keeps its scoped instances and refers to the root's state.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/services/service_collection.hpp"

namespace cantivale::platform::detail {

struct ServiceRegistry {
  std::vector<ServiceDescriptor> Descriptors;
  // Positions in Descriptors of each type's registrations, in order.
  std::unordered_map<std::type_index, std::vector<std::size_t>> ByType;
};

class ServiceProviderState : public std::enable_shared_from_this<ServiceProviderState> {
 public:
  explicit ServiceProviderState(std::shared_ptr<const ServiceRegistry> registry);
  explicit ServiceProviderState(std::shared_ptr<ServiceProviderState> root);
  ServiceProviderState(const ServiceProviderState&) = delete;
  ServiceProviderState& operator=(const ServiceProviderState&) = delete;
  // Destroys the instances in reverse order of creation.
  ~ServiceProviderState();

  // The registration positions of a type; empty when it has none.
  const std::vector<std::size_t>& Registrations(std::type_index type) const;
  // The instance of one registration, made on first request by the state that
  // owns its lifetime.
  std::shared_ptr<void> Instance(std::size_t position);
  // The root provider's state (this one for the root).
  std::shared_ptr<ServiceProviderState> RootState();

 private:
  std::shared_ptr<void> Create(std::size_t position);

  std::shared_ptr<const ServiceRegistry> registry_;
  std::shared_ptr<ServiceProviderState> root_;
  std::map<std::size_t, std::shared_ptr<void>> instances_;
  std::vector<std::shared_ptr<void>> creation_order_;
  std::set<std::size_t> under_construction_;
};

// The readable name of a type, for error messages.
std::string TypeName(std::type_index type);

}  // namespace cantivale::platform::detail
