/*
 * Runs one scan from start to result: it settles the camera permission, shows a ScannerPage
 * modally and waits for the page to deliver a code. Refusal and cancellation come back as outcomes
 * of the ScanResult, while having no page to scan from is an exception.
 */
#include "app/scanner/barcode_scanner_service.hpp"

#include <string>

#include "app/scanner/scanner_page.hpp"
#include "app/scanner/scanner_texts.hpp"
#include "core/errors.hpp"

namespace cantivale::app {

using platform::PermissionStatus;

// Navigation alone is fetched as optional, so the service can be built without a navigation stack;
// GetCurrentPage tests for that when a scan starts.
BarcodeScannerService::BarcodeScannerService(platform::ServiceProvider& provider)
    : BarcodeScannerService(Services{
          .Permission = provider.GetRequiredService<platform::ICameraPermission>(),
          .Navigation = provider.GetService<platform::INavigationStack>(),
          .Dispatcher = provider.GetRequiredService<platform::UiDispatcher>(),
          .AppInfo = provider.GetRequiredService<platform::IAppInfo>(),
      }) {}

// Tasks run on the UI thread, so the permission calls and the push happen
// there; only the detection comes from the decoder thread (see ScannerPage).
platform::Task<ScanResult> BarcodeScannerService::ScanAsync() {
  if (!co_await HasPermissionAsync()) co_return ScanResult{ScanOutcome::PermissionDenied, std::nullopt};
  auto page = std::make_shared<ScannerPage>(services_.Navigation, services_.Dispatcher);
  // Called only for its exception: it stops the scan before the next line uses Navigation, which
  // may be null.
  GetCurrentPage();
  co_await services_.Navigation->PushModalAsync(page, true);
  core::Text code = co_await page->Result();
  if (!code) co_return ScanResult{ScanOutcome::Cancelled, std::nullopt};
  co_return ScanResult{ScanOutcome::Scanned, std::move(code)};
}

platform::Task<bool> BarcodeScannerService::HasPermissionAsync() const {
  PermissionStatus status = co_await services_.Permission->CheckStatusAsync();
  // The user is asked only when permission is not granted yet, and the answer then replaces the
  // first status.
  if (status != PermissionStatus::Granted) status = co_await services_.Permission->RequestAsync();
  co_return status == PermissionStatus::Granted;
}

void BarcodeScannerService::OpenAppSettings() { services_.AppInfo->ShowSettingsUI(); }

std::shared_ptr<platform::NativePage> BarcodeScannerService::GetCurrentPage() const {
  auto page = services_.Navigation ? services_.Navigation->CurrentPage() : nullptr;
  if (!page) throw core::InvalidOperationException(std::string(scanner_texts::NoPage));
  return page;
}

}  // namespace cantivale::app
