// The entry point of the end-to-end test pages, loaded by app-host in place
// of cantivale-app when the tests ask for it.

#include "app/scanner/barcode_scanner_service.hpp"
#include "app/startup/app_style_sheets.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/runtime/app_entry.hpp"
#include "tests/e2e/pages/e2e_routes.hpp"

extern "C" __attribute__((visibility("default"))) void CantivaleAppEntry(
    const cantivale::platform::HostEnvironment& /*environment*/, cantivale::platform::AppDescription& app) {
  using cantivale::platform::kit::UiServiceExtensions;
  app.ConfigureServices = [](cantivale::platform::ServiceCollection& services) {
    UiServiceExtensions::AddUiComponents(services);
    services.AddSingleton<cantivale::app::IBarcodeScannerService, cantivale::app::BarcodeScannerService>();
  };
  app.RenderRoot = [](cantivale::platform::Renderer& renderer) { renderer.RenderRoot<cantivale::e2e::E2eRoutes>(); };
  app.StyleSheets = cantivale::app::AppStyleSheets();
}
