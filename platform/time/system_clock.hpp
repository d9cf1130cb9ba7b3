// The clock of the running app: the machine's clocks, and delays on an Asio
// timer of the awaiting coroutine's executor. Registered by the host.
//
//   services.AddSingleton<IClock, SystemClock>();
//   co_await clock->DelayAsync(std::chrono::milliseconds(250), token);
#pragma once

#include "platform/time/clock.hpp"

namespace cantivale::platform {

class SystemClock : public IClock {
 public:
  using IClock::DelayAsync;

  std::chrono::system_clock::time_point UtcNow() const override;
  std::chrono::steady_clock::time_point Now() const override;
  Task<void> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) override;
};

}  // namespace cantivale::platform
