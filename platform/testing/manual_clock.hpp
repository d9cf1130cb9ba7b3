// The clock of tests: time stands still until the test moves it. Advance
// completes every delay that has become due, in the order they fall due;
// their coroutines resume when the test runs its loop next.
//
//   ManualClock& clock = r.Clock();                   // TestRenderer registers one
//   r.Click(r.Find("button.scan"));                   // the page polls every 1.5 s
//   clock.Advance(std::chrono::milliseconds(1500));
//   r.RunUntilIdle();                                  // the second request has gone out
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

#include "platform/async/completion_source.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform {

class ManualClock : public IClock {
 public:
  using IClock::DelayAsync;

  // A fixed, arbitrary start, so that tests do not depend on the date.
  static constexpr std::chrono::system_clock::time_point DefaultStart{std::chrono::hours(24 * 20000)};

  explicit ManualClock(std::chrono::system_clock::time_point start = DefaultStart) : utc_start_(start) {}

  std::chrono::system_clock::time_point UtcNow() const override { return utc_start_ + elapsed_; }
  std::chrono::steady_clock::time_point Now() const override {
    return std::chrono::steady_clock::time_point(elapsed_);
  }
  Task<void> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) override;

  // Moves both readings forward by step and completes the delays now due.
  void Advance(std::chrono::milliseconds step);
  // Delays still waiting.
  std::size_t PendingDelays() const { return waiting_.size(); }

 private:
  // By due time, then by the order the delays began.
  using WaitKey = std::pair<std::chrono::milliseconds, std::uint64_t>;

  std::chrono::system_clock::time_point utc_start_;
  std::chrono::milliseconds elapsed_{0};
  std::map<WaitKey, TaskCompletionSource<void>> waiting_;
  std::uint64_t next_wait_ = 0;
};

}  // namespace cantivale::platform
