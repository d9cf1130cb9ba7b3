// The clock service: the one way the app reads the time and waits. Pages and
// services take it from the container, so tests run poll intervals, limits,
// debounces and token expiry on a ManualClock and never sleep.
//
//   clock_ = Services().GetRequiredService<IClock>();
//   auto started = clock_->Now();
//   while (clock_->Now() - started < std::chrono::seconds(45)) {
//     co_await clock_->DelayAsync(std::chrono::milliseconds(1500), token);
//     ...
//   }
//   bool fresh = expires_at > clock_->UtcNow() + std::chrono::minutes(2);
#pragma once

#include <chrono>

#include "platform/async/cancellation.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

class IClock {
 public:
  virtual ~IClock() = default;

  // The current time as UTC, to compare with times from elsewhere (a token's expiry).
  virtual std::chrono::system_clock::time_point UtcNow() const = 0;
  // A reading that only moves forward, to measure how long something has taken.
  virtual std::chrono::steady_clock::time_point Now() const = 0;
  // Completes after delay on the awaiting coroutine's executor; a cancelled
  // token ends the wait at once with OperationCanceledException.
  virtual Task<void> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) = 0;
  Task<void> DelayAsync(std::chrono::milliseconds delay) { return DelayAsync(delay, CancellationToken()); }
};

}  // namespace cantivale::platform
