// The camera scanner: asks for the camera permission when needed, shows a new
// ScannerPage modally over the current page and completes with what it read.
// Holds nothing but the platform services it uses.
//
//   services.AddSingleton<IBarcodeScannerService, BarcodeScannerService>();
//   ScanResult result = co_await scanner->ScanAsync();
#pragma once

#include <memory>

#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/camera/camera_permission.hpp"
#include "platform/native/app_info.hpp"
#include "platform/pages/navigation_stack.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::app {

class BarcodeScannerService : public IBarcodeScannerService {
 public:
  struct Services {
    std::shared_ptr<platform::ICameraPermission> Permission;
    // Absent when no host shows native pages: then there is no current page.
    std::shared_ptr<platform::INavigationStack> Navigation;
    std::shared_ptr<platform::UiDispatcher> Dispatcher;
    std::shared_ptr<platform::IAppInfo> AppInfo;
  };

  explicit BarcodeScannerService(Services services) : services_(std::move(services)) {}
  explicit BarcodeScannerService(platform::ServiceProvider& provider);

  platform::Task<ScanResult> ScanAsync() override;
  void OpenAppSettings() override;

  // The page of the app's first window; throws the invalid-operation error when there is none.
  std::shared_ptr<platform::NativePage> GetCurrentPage() const;

 private:
  platform::Task<bool> HasPermissionAsync() const;

  Services services_;
};

}  // namespace cantivale::app
