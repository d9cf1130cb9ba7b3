/*
 * Checks that delays on ManualClock end when a test moves the clock, not when real time passes.
 * Wait starts a coroutine that adds its name to ended_ when its delay is over or cancelled.
 * Advance makes delays due, and Run then lets the resumed coroutines finish, so each check comes
 * after both steps.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/manual_clock.hpp"

namespace cantivale::platform {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ManualClockTest : public ::testing::Test {
 protected:
  // Starts a wait that notes its name when it ends, and how.
  void Wait(std::string name, std::chrono::milliseconds delay, CancellationToken token = {}) {
    Spawn(loop_.get_executor(), WaitAsync(std::move(name), delay, std::move(token)));
    // Runs the coroutine up to its delay, so that the wait is registered before the test moves the
    // clock or cancels.
    Run();
  }
  // Parameters are taken by value because the coroutine outlives the call that started it;
  // references could dangle by the time it resumes.
  Task<void> WaitAsync(std::string name, std::chrono::milliseconds delay, CancellationToken token) {
    try {
      co_await clock_.DelayAsync(delay, token);
      ended_.push_back(name);
    } catch (const OperationCanceledException&) {
      ended_.push_back(name + " cancelled");
    }
  }
  void Run() {
    // Without the restart, a context that has run out of work would ignore later polls.
    loop_.restart();
    loop_.poll();
  }

  boost::asio::io_context loop_;
  ManualClock clock_;
  std::vector<std::string> ended_;
};

TEST_F(ManualClockTest, DelaysEndOnlyWhenTheClockIsMovedPastThemInTheirOrder) {
  Wait("poll", 1500ms);
  Wait("debounce", 250ms);
  clock_.Advance(249ms);
  Run();
  EXPECT_THAT(ended_, IsEmpty());

  // 249 + 1251 = 1500 ms, so both delays are now due. The 250 ms one ends first although it was
  // started second.
  clock_.Advance(1251ms);
  Run();
  EXPECT_THAT(ended_, ElementsAre("debounce", "poll"));
  EXPECT_EQ(clock_.PendingDelays(), 0u);
}

TEST_F(ManualClockTest, BothReadingsMoveWithTheClock) {
  const auto utc = clock_.UtcNow();
  const auto steady = clock_.Now();
  clock_.Advance(2min);
  EXPECT_EQ(clock_.UtcNow() - utc, 2min);
  EXPECT_EQ(clock_.Now() - steady, 2min);
}

TEST_F(ManualClockTest, CancelledDelayEndsAtOnceAndNoLongerWaits) {
  CancellationSource source;
  Wait("resolve", 45s, source.Token());
  // The clock is not moved here, so the cancellation alone has to end the wait and remove it from
  // the pending delays.
  source.Cancel();
  Run();
  EXPECT_THAT(ended_, ElementsAre("resolve cancelled"));
  EXPECT_EQ(clock_.PendingDelays(), 0u);
}

}  // namespace
}  // namespace cantivale::platform
