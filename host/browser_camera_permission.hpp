// The camera permission of the browser page: the check reads the page's
// Permissions API ('prompt', also where the browser cannot tell, is Unknown),
// the request starts the camera with getUserMedia (the browser asks the
// user); the page keeps it on a moment for the scanner, and starts it as
// well when the check finds it granted. A refusal (NotAllowedError), no camera at all
// (NotFoundError) or a page that is no secure context is Denied; another
// failure of the camera fails the call with ScriptException. With no page
// connected both fail as ScriptNotReadyException.
//
//   BrowserCameraPermission permission(scripts);
//   PermissionStatus status = co_await permission.CheckStatusAsync();
#pragma once

#include <memory>
#include <string>

#include "platform/camera/camera_permission.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserCameraPermission : public platform::ICameraPermission {
 public:
  explicit BrowserCameraPermission(std::shared_ptr<platform::IScriptRuntime> scripts)
      : scripts_(std::move(scripts)) {}

  platform::Task<platform::PermissionStatus> CheckStatusAsync() override;
  platform::Task<platform::PermissionStatus> RequestAsync() override;

 private:
  platform::Task<platform::PermissionStatus> AskPageAsync(std::string function);

  std::shared_ptr<platform::IScriptRuntime> scripts_;
};

}  // namespace cantivale::host
