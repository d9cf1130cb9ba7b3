// Hands out the services of a ServiceCollection. The root provider (from
// Build()) keeps the singletons, made on first request and destroyed with it
// in reverse order of creation; a ServiceScope keeps one instance of each
// scoped service and destroys them with itself. Where one type has several
// registrations, GetService gives the last and GetServices all of them in
// registration order.
//
//   ServiceProvider provider = services.Build();
//   auto api = provider.GetRequiredService<ApiClient>();
//   ServiceScope web_view_scope = provider.CreateScope();
//   auto coordinator = web_view_scope.Provider().GetRequiredService<PlaybackCoordinator>();
//
// Use from the UI thread. Move-only, so that a factory cannot keep the
// provider (and with it its own singleton) alive by copying it.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/services/service_collection.hpp"
#include "platform/services/service_resolution_exception.hpp"

namespace cantivale::platform {

class ServiceScope;

namespace detail {
class ServiceProviderState;
}

class ServiceProvider {
 public:
  explicit ServiceProvider(std::shared_ptr<detail::ServiceProviderState> state);
  ServiceProvider(ServiceProvider&&) noexcept;
  ServiceProvider& operator=(ServiceProvider&&) noexcept;
  ServiceProvider(const ServiceProvider&) = delete;
  ServiceProvider& operator=(const ServiceProvider&) = delete;
  ~ServiceProvider();

  // The last registration of T, or nullptr when T has none.
  template <class T>
  std::shared_ptr<T> GetService() const {
    return std::static_pointer_cast<T>(Resolve(typeid(T), false));
  }

  // The last registration of T; ServiceResolutionException naming T when
  // there is none.
  template <class T>
  std::shared_ptr<T> GetRequiredService() const {
    return std::static_pointer_cast<T>(Resolve(typeid(T), true));
  }

  // Every registration of T, in registration order; empty when there is none.
  template <class T>
  std::vector<std::shared_ptr<T>> GetServices() const {
    std::vector<std::shared_ptr<T>> services;
    for (auto& service : ResolveAll(typeid(T))) services.push_back(std::static_pointer_cast<T>(service));
    return services;
  }

  // A new scope whose provider shares this provider's singletons.
  ServiceScope CreateScope() const;

 private:
  std::shared_ptr<void> Resolve(std::type_index type, bool required) const;
  std::vector<std::shared_ptr<void>> ResolveAll(std::type_index type) const;

  std::shared_ptr<detail::ServiceProviderState> state_;
};

// A service scope: its provider gives one instance of each scoped service for
// as long as the scope lives. Move-only.
class ServiceScope {
 public:
  explicit ServiceScope(ServiceProvider provider) : provider_(std::move(provider)) {}

  ServiceProvider& Provider() { return provider_; }

 private:
  ServiceProvider provider_;
};

}  // namespace cantivale::platform
