/*
 * Exercises TaskCompletionSource, which one side completes with a value, an error or a
 * cancellation while coroutines await the outcome through WaitAsync. A waiter is resumed by its
 * event loop and not inside the completing call, so the tests run the loop with RunTask or
 * RunPending before they look at the effects. Copies of a source share one state, so a thread or a
 * coroutine can work on its own copy.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "platform/async/completion_source.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

using namespace std::chrono_literals;

TEST(TaskCompletionSourceTest, CompletionFromAnotherThreadResumesWaiterOnTheLoopThread) {
  boost::asio::io_context loop;
  TaskCompletionSource<std::string> source;
  // RunTask drives the loop on the calling thread, so the test's thread is the loop thread.
  auto loop_thread = std::this_thread::get_id();
  std::thread completer([source]() mutable {
    // The pause gives the waiter time to suspend, so that the result has to wake it from another
    // thread.
    std::this_thread::sleep_for(20ms);
    source.SetResult("decoded");
  });
  auto waiter = [&]() -> Task<std::thread::id> {
    EXPECT_EQ(co_await source.WaitAsync(), "decoded");
    co_return std::this_thread::get_id();
  };
  auto resumed_on = RunTask(loop, waiter());
  completer.join();
  EXPECT_EQ(resumed_on, loop_thread);
}

TEST(TaskCompletionSourceTest, ContinuationNeverRunsInsideTheCompletingCall) {
  boost::asio::io_context loop;
  TaskCompletionSource<void> source;
  std::vector<std::string> log;
  auto waiter = [&]() -> Task<void> {
    co_await source.WaitAsync();
    log.push_back("waiter resumed");
  };
  auto completer = [&]() -> Task<void> {
    source.SetResult();
    log.push_back("completer returned");
    co_return;
  };
  Spawn(loop.get_executor(), waiter());
  // Brings the waiter to its co_await. Without this the source would be complete before the waiter
  // looked at it, and the order in the log would prove nothing.
  RunPending(loop);
  RunTask(loop, completer());
  RunPending(loop);
  EXPECT_EQ(log, (std::vector<std::string>{"completer returned", "waiter resumed"}));
}

TEST(TaskCompletionSourceTest, EveryWaiterGetsTheResultIncludingLateOnes) {
  boost::asio::io_context loop;
  TaskCompletionSource<int> source;
  std::vector<int> results;
  auto waiter = [&]() -> Task<void> { results.push_back(co_await source.WaitAsync()); };
  Spawn(loop.get_executor(), waiter());
  Spawn(loop.get_executor(), waiter());
  RunPending(loop);
  EXPECT_TRUE(source.TrySetResult(7));
  // The first completion wins: the Try form reports false, SetResult throws, and the value stays
  // 7.
  EXPECT_FALSE(source.TrySetResult(8));
  EXPECT_THROW(source.SetResult(9), std::logic_error);
  // This late waiter gets the stored 7, and running it also lets the loop resume the two earlier
  // waiters, which fill results.
  EXPECT_EQ(RunTask(loop, source.WaitAsync()), 7);
  EXPECT_EQ(results, (std::vector<int>{7, 7}));
}

TEST(TaskCompletionSourceTest, ErrorsAndCancellationReachTheWaiter) {
  boost::asio::io_context loop;
  TaskCompletionSource<int> failed;
  // Completed before anyone waits: the error is kept and thrown at the later await.
  failed.TrySetException(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_THROW(RunTask(loop, failed.WaitAsync()), std::runtime_error);

  TaskCompletionSource<void> canceled;
  EXPECT_TRUE(canceled.TrySetCanceled());
  EXPECT_TRUE(canceled.IsCompleted());
  EXPECT_THROW(RunTask(loop, canceled.WaitAsync()), OperationCanceledException);
}

TEST(TaskCompletionSourceTest, DroppedUncompletedSourceReleasesItsWaiter) {
  boost::asio::io_context loop;
  auto owner = std::make_shared<int>(0);
  std::weak_ptr<int> watch = owner;
  {
    TaskCompletionSource<void> source;
    // The arguments are taken by value so that they live in the coroutine's frame; held therefore
    // lasts exactly as long as the frame does.
    auto waiter = [](TaskCompletionSource<void> awaited, std::shared_ptr<int> held) -> Task<void> {
      auto wait = awaited.WaitAsync();
      // Drops the frame's own handle, so that the source outside is the last one and its end
      // leaves the wait without anyone to complete it.
      awaited = {};
      co_await std::move(wait);
      ++*held;
    };
    Spawn(loop.get_executor(), waiter(source, std::move(owner)));
    RunPending(loop);
  }
  RunPending(loop);
  // The owner was moved into the frame, so an expired pointer proves that the suspended coroutine
  // was destroyed and not leaked.
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace cantivale::platform
