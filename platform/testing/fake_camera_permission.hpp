// The camera permission for tests: the status a check reports, the status a
// request leads to, and counts of both calls.
//
//   FakeCameraPermission permission;
//   permission.Status = PermissionStatus::Unknown;
//   permission.StatusAfterRequest = PermissionStatus::Granted;
#pragma once

#include "platform/async/task.hpp"
#include "platform/camera/camera_permission.hpp"

namespace cantivale::platform {

class FakeCameraPermission final : public ICameraPermission {
 public:
  Task<PermissionStatus> CheckStatusAsync() override {
    ++Checks;
    co_return Status;
  }
  Task<PermissionStatus> RequestAsync() override {
    ++Requests;
    Status = StatusAfterRequest;
    co_return Status;
  }

  PermissionStatus Status = PermissionStatus::Granted;
  PermissionStatus StatusAfterRequest = PermissionStatus::Denied;
  int Checks = 0;
  int Requests = 0;
};

}  // namespace cantivale::platform
