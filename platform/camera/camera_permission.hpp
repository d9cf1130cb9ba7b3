// The camera permission: its current status, and the request that asks the
// user for it. Both complete later, on the UI thread.
//
//   if (co_await permission->CheckStatusAsync() != PermissionStatus::Granted)
//     status = co_await permission->RequestAsync();
#pragma once

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

enum class PermissionStatus { Unknown, Denied, Disabled, Granted, Restricted, Limited };

class ICameraPermission {
 public:
  virtual ~ICameraPermission() = default;
  virtual Task<PermissionStatus> CheckStatusAsync() = 0;
  // Asks the user when the status is not decided yet; completes with the status after asking.
  virtual Task<PermissionStatus> RequestAsync() = 0;
};

}  // namespace cantivale::platform
