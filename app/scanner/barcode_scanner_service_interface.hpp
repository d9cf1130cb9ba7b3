// Reads one QR code with the camera. ScanAsync checks (and if need be asks
// for) the camera permission, shows the scanner over the current page and
// completes with the first non-blank code, a cancellation or a refused
// permission. After PermissionDenied the caller may send the user to the
// app's settings with OpenAppSettings.
//
//   ScanResult r = co_await scanner->ScanAsync();
//   if (r.Kind == ScanOutcome::PermissionDenied) scanner->OpenAppSettings();
#pragma once

#include "app/scanner/scan_result.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::app {

class IBarcodeScannerService {
 public:
  virtual ~IBarcodeScannerService() = default;
  // Throws the invalid-operation error when there is no current page to show the scanner over.
  virtual platform::Task<ScanResult> ScanAsync() = 0;
  virtual void OpenAppSettings() = 0;
};

}  // namespace cantivale::app
