/*
 * Drives the loop in short steps, moving the manual clock on only when a timed wait ran no
 * handler.
 */
#include "platform/testing/loop_pump.hpp"

namespace cantivale::platform {

namespace {

// How long the loop must stay idle before replies count as all in.
constexpr int QuietRounds = 20;
// With 20 rounds, this makes at most about 200 ms of waiting before the loop counts as quiet.
constexpr std::chrono::milliseconds QuietWait{10};

}  // namespace

bool LoopPump::Step(std::chrono::milliseconds wait) {
  // A loop that ran out of work stays stopped until it is restarted.
  loop_.restart();
  if (loop_.run_one_for(wait) > 0) return true;
  if (clock_ == nullptr || clock_->PendingDelays() == 0) return false;
  clock_->Advance(clock_step_);
  return true;
}

bool LoopPump::Until(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Step(std::chrono::milliseconds(2));
  }
  return true;
}

void LoopPump::UntilQuiet() {
  // Moving the clock counts as activity and resets the count, so with a clock this returns only
  // once no delay is pending.
  for (int quiet = 0; quiet < QuietRounds;) quiet = Step(QuietWait) ? 0 : quiet + 1;
}

}  // namespace cantivale::platform
