// The list of service registrations the app's start-up builds, in order.
// Build() turns it into the root ServiceProvider. There is no reflection:
// a factory asks the provider for what it needs.
//
//   ServiceCollection services;
//   services.AddSingleton<AppSettings>();  // AppSettings(ServiceProvider&) or AppSettings()
//   services.AddSingleton<IPreviewPlayer, PreviewPlayer>();
//   services.AddSingleton<ApiClient>([](ServiceProvider& sp) {
//     return std::make_shared<ApiClient>(sp.GetRequiredService<HttpClient>());
//   });
//   services.AddScoped<PlaybackCoordinator>(...);
//   ServiceProvider provider = services.Build();
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/services/service_lifetime.hpp"

namespace cantivale::platform {

class ServiceProvider;

namespace detail {

// One registration, with its type erased: the factory's result is a
// shared_ptr<T> of the registered type T, held as shared_ptr<void>.
struct ServiceDescriptor {
  std::type_index Type;
  ServiceLifetime Lifetime;
  std::function<std::shared_ptr<void>(ServiceProvider&)> Factory;
};

// Makes TImpl from the provider when it has such a constructor, else with its
// default constructor.
template <class TImpl>
std::shared_ptr<TImpl> Construct(ServiceProvider& provider) {
  if constexpr (std::constructible_from<TImpl, ServiceProvider&>) {
    return std::make_shared<TImpl>(provider);
  } else {
    return std::make_shared<TImpl>();
  }
}

}  // namespace detail

class ServiceCollection {
 public:
  // T made by the container on first request (see detail::Construct).
  template <class T>
  ServiceCollection& AddSingleton() {
    return AddSingleton<T, T>();
  }

  // TImpl made on first request and handed out as TInterface.
  template <class TInterface, class TImpl>
  requires std::derived_from<TImpl, TInterface> ServiceCollection& AddSingleton() {
    return Add<TInterface>(ServiceLifetime::Singleton,
                           [](ServiceProvider& sp) { return detail::Construct<TImpl>(sp); });
  }

  // T made by factory(provider) on first request.
  template <class T, class Factory>
  requires std::invocable<Factory&, ServiceProvider&> ServiceCollection& AddSingleton(Factory factory) {
    return Add<T>(ServiceLifetime::Singleton, std::move(factory));
  }

  // An instance made by the caller, handed out as it is.
  template <class T>
  ServiceCollection& AddInstance(std::shared_ptr<T> instance) {
    return Add<T>(ServiceLifetime::Singleton, [instance](ServiceProvider&) { return instance; });
  }

  // T made by factory(scope's provider) once per scope.
  template <class T, class Factory>
  requires std::invocable<Factory&, ServiceProvider&> ServiceCollection& AddScoped(Factory factory) {
    return Add<T>(ServiceLifetime::Scoped, std::move(factory));
  }

  ServiceProvider Build() const;

 private:
  template <class T, class Factory>
  ServiceCollection& Add(ServiceLifetime lifetime, Factory factory) {
    descriptors_.push_back(detail::ServiceDescriptor{
        typeid(T), lifetime, [factory = std::move(factory)](ServiceProvider& sp) -> std::shared_ptr<void> {
          std::shared_ptr<T> instance = factory(sp);
          return instance;
        }});
    return *this;
  }

  std::vector<detail::ServiceDescriptor> descriptors_;
};

}  // namespace cantivale::platform
