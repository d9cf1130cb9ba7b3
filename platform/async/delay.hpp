// Waits for a time on the current coroutine's executor; a cancelled token ends
// the wait at once with OperationCanceledException.
//
//   co_await DelayAsync(std::chrono::milliseconds(1500), token);
#pragma once

#include <chrono>

#include "platform/async/cancellation.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

Task<void> DelayAsync(std::chrono::milliseconds delay, CancellationToken token = {});

}  // namespace cantivale::platform
