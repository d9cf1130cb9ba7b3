/*
 * Asks the page about the camera and turns its one-word answer into a PermissionStatus. Check and
 * request differ only in the script function they name, and a failed call passes its exception to
 * the caller.
 */
#include "host/browser_camera_permission.hpp"

namespace cantivale::host {

using platform::PermissionStatus;

platform::Task<PermissionStatus> BrowserCameraPermission::CheckStatusAsync() {
  return AskPageAsync("cantivale.camera.permission");
}

platform::Task<PermissionStatus> BrowserCameraPermission::RequestAsync() {
  return AskPageAsync("cantivale.camera.request");
}

platform::Task<PermissionStatus> BrowserCameraPermission::AskPageAsync(std::string function) {
  const std::string state = co_await scripts_->InvokeAsync<std::string>(std::move(function));
  if (state == "granted") co_return PermissionStatus::Granted;
  if (state == "denied") co_return PermissionStatus::Denied;
  // An unexpected word ends here too, so it never counts as a grant.
  co_return PermissionStatus::Unknown;
}

}  // namespace cantivale::host
