/*
 * Holds unfinished delays in a map sorted by due time, which Advance completes from the front and
 * cancellation removes from.
 */
#include "platform/testing/manual_clock.hpp"

#include <algorithm>
#include <stdexcept>

namespace cantivale::platform {

Task<void> ManualClock::DelayAsync(std::chrono::milliseconds delay, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  TaskCompletionSource<void> done;
  // The counter keeps keys unique: two 100 ms delays begun first at time 0 get (100, 0) and (100,
  // 1). A negative delay counts as zero and completes at once.
  const WaitKey key{elapsed_ + std::max(delay, std::chrono::milliseconds(0)), next_wait_++};
  if (key.first <= elapsed_) {
    done.TrySetResult();
  } else {
    waiting_.emplace(key, done);
  }
  auto cancellation = token.Register([this, key, done]() mutable {
    waiting_.erase(key);
    done.TrySetCanceled();
  });
  co_await done.WaitAsync();
}

void ManualClock::Advance(std::chrono::milliseconds step) {
  if (step < std::chrono::milliseconds(0)) throw std::invalid_argument("A manual clock only moves forward.");
  elapsed_ += step;
  while (!waiting_.empty() && waiting_.begin()->first.first <= elapsed_) {
    auto due = waiting_.extract(waiting_.begin());
    due.mapped().TrySetResult();
  }
}

}  // namespace cantivale::platform
