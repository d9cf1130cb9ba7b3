// The entry point of cantivale-app: the app's services and its root component.

#include "host/app_entry/routes.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/runtime/app_entry.hpp"

extern "C" __attribute__((visibility("default"))) void CantivaleAppEntry(
    const cantivale::platform::HostEnvironment& /*environment*/, cantivale::platform::AppDescription& app) {
  using cantivale::platform::kit::UiServiceExtensions;
  app.ConfigureServices = [](cantivale::platform::ServiceCollection& services) {
    UiServiceExtensions::AddUiComponents(services);
  };
  app.RenderRoot = [](cantivale::platform::Renderer& renderer) { renderer.RenderRoot<cantivale::app::Routes>(); };
}
