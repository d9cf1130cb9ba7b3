/*
 * Tests how work passes between a worker thread and the UI loop, and what Spawn does with failed
 * tasks. The test's own thread plays the UI thread: RunUiUntil pumps ui_loop_ there while a
 * coroutine on the one-thread pool, or a plain thread, sends functions to the dispatcher. Outcomes
 * come back through a std::future. The Spawn tests use one thread and run a loop until it has no
 * work left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_future.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/async/ui_dispatcher.hpp"

namespace cantivale::platform {
namespace {

using namespace std::chrono_literals;

class UiDispatcherTest : public ::testing::Test {
 protected:
  // Runs the UI loop on this thread until the future is ready.
  template <class T>
  T RunUiUntil(std::future<T>& result) {
    // An io_context that runs out of work stops, and later run calls return at once. The guard
    // prevents that while the worker has not posted anything yet.
    auto keep_running = boost::asio::make_work_guard(ui_loop_);
    while (result.wait_for(0s) != std::future_status::ready) ui_loop_.run_one_for(10ms);
    // get() also rethrows an exception that ended the coroutine, which is how the error test
    // receives it.
    return result.get();
  }

  boost::asio::io_context ui_loop_;
  UiDispatcher dispatcher_{ui_loop_};
  // Declared last and so destroyed first: the pool's destructor joins its thread before the
  // dispatcher and the loop go away.
  boost::asio::thread_pool worker_{1};
};

TEST_F(UiDispatcherTest, InvokeAsyncFromWorkerRunsOnUiThreadAndResumesOnWorker) {
  struct Observed {
    bool ran_on_ui = false;
    bool resumed_on_worker = false;
    int value = 0;
  };
  auto on_worker = [this]() -> Task<Observed> {
    Observed observed;
    // Capturing the frame's locals by reference works because the coroutine stays suspended until
    // the function has run.
    observed.value = co_await dispatcher_.InvokeAsync([&] {
      observed.ran_on_ui = dispatcher_.IsUiThread();
      return 42;
    });
    // Shows that the coroutine went back to its own executor and did not carry on in the UI
    // thread.
    observed.resumed_on_worker = worker_.get_executor().running_in_this_thread() && !dispatcher_.IsUiThread();
    co_return observed;
  };
  auto result = boost::asio::co_spawn(worker_, on_worker(), boost::asio::use_future);
  auto observed = RunUiUntil(result);
  EXPECT_TRUE(observed.ran_on_ui);
  EXPECT_TRUE(observed.resumed_on_worker);
  EXPECT_EQ(observed.value, 42);
}

TEST_F(UiDispatcherTest, InvokeAsyncPassesTheFunctionsErrorToTheAwaiter) {
  auto on_worker = [this]() -> Task<void> {
    // The function throws on the UI loop, but the error has to surface at this co_await and not
    // out of the loop.
    co_await dispatcher_.InvokeAsync([] { throw std::runtime_error("no"); });
  };
  auto result = boost::asio::co_spawn(worker_, on_worker(), boost::asio::use_future);
  EXPECT_THROW(RunUiUntil(result), std::runtime_error);
}

TEST_F(UiDispatcherTest, PostFromAnotherThreadRunsOnUiThread) {
  std::promise<bool> ran_on_ui;
  auto result = ran_on_ui.get_future();
  std::thread poster([&] { dispatcher_.Post([&] { ran_on_ui.set_value(dispatcher_.IsUiThread()); }); });
  EXPECT_TRUE(RunUiUntil(result));
  poster.join();
  // The same thread no longer counts as the UI thread once it is not running the loop.
  EXPECT_FALSE(dispatcher_.IsUiThread());
}

TEST(SpawnTest, FailureGoesToTheHandlerAndCancellationIsQuiet) {
  boost::asio::io_context loop;
  std::string reported;
  auto on_error = [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      // Appending makes a wrong extra call for the cancelled task visible in the text.
      reported += e.what();
    }
  };
  auto fail = []() -> Task<void> {
    throw std::runtime_error("broken");
    // Unreachable, but it makes the lambda a coroutine; without it the throw would happen at the
    // call, before Spawn is reached.
    co_return;
  };
  auto cancel = []() -> Task<void> {
    throw OperationCanceledException();
    co_return;
  };
  Spawn(loop.get_executor(), fail(), on_error);
  Spawn(loop.get_executor(), cancel(), on_error);
  loop.run();
  EXPECT_EQ(reported, "broken");
}

TEST(SpawnTest, ThrowingErrorHandlerDoesNotStopTheLoop) {
  boost::asio::io_context loop;
  auto fail = []() -> Task<void> {
    throw std::runtime_error("broken");
    co_return;
  };
  Spawn(loop.get_executor(), fail(), [](std::exception_ptr) { throw std::logic_error("handler broken"); });
  // An exception leaving run() would end the loop for all other work on it, so the handler's own
  // error must stay inside.
  EXPECT_NO_THROW(loop.run());
}

}  // namespace
}  // namespace cantivale::platform
