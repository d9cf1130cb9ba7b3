// The camera permission of the browser page: the check asks the page's
// Permissions API, the request opens the camera once with getUserMedia (the
// browser asks the user) and stops it again. Each page function returns when
// the camera is granted and throws otherwise: a check that throws means not
// decided yet (Unknown, so the request follows); a request that throws
// (NotAllowedError, NotFoundError, or any other failure) is Denied. With no
// page connected both fail as ScriptNotReadyException.
//
//   BrowserCameraPermission permission(scripts);
//   PermissionStatus status = co_await permission.CheckStatusAsync();
#pragma once

#include <memory>

#include "platform/camera/camera_permission.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserCameraPermission : public platform::ICameraPermission {
 public:
  explicit BrowserCameraPermission(std::shared_ptr<platform::IScriptRuntime> scripts) : scripts_(std::move(scripts)) {}

  platform::Task<platform::PermissionStatus> CheckStatusAsync() override;
  platform::Task<platform::PermissionStatus> RequestAsync() override;

 private:
  platform::Task<platform::PermissionStatus> AskPageAsync(std::string function,
                                                         platform::PermissionStatus when_refused);

  std::shared_ptr<platform::IScriptRuntime> scripts_;
};

}  // namespace cantivale::host
