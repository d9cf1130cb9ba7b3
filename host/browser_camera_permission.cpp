#include "host/browser_camera_permission.hpp"

namespace cantivale::host {

using platform::PermissionStatus;

platform::Task<PermissionStatus> BrowserCameraPermission::CheckStatusAsync() {
  return AskPageAsync("cantivale.camera.requireGranted", PermissionStatus::Unknown);
}

platform::Task<PermissionStatus> BrowserCameraPermission::RequestAsync() {
  return AskPageAsync("cantivale.camera.request", PermissionStatus::Denied);
}

platform::Task<PermissionStatus> BrowserCameraPermission::AskPageAsync(std::string function,
                                                                       PermissionStatus when_refused) {
  try {
    co_await scripts_->InvokeVoidAsync(std::move(function));
  } catch (const platform::ScriptException&) {
    co_return when_refused;
  }
  co_return PermissionStatus::Granted;
}

}  // namespace cantivale::host
