/*
 * Checks how a script call can end: with a converted value, a script error, a runtime that is not
 * ready, or a cancellation. Each test prepares FakeScriptRuntime with a result or a failure, then
 * runs the returned task on its own io_context through RunTask, which gives back the value or lets
 * the exception out. Throws reduces that outcome to a bool, so one lambda can be tried against
 * several exception types.
 */
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "core/errors.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/testing/fake_script_runtime.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {
namespace {

using Failure = FakeScriptRuntime::Failure;

// The exception type a caller catches for each way a script call can end.
template <class E>
bool Throws(const std::function<void()>& call) {
  // Catching by const reference also accepts types derived from E. False covers two outcomes:
  // another exception, or none.
  try {
    call();
  } catch (const E&) {
    return true;
  } catch (...) {
    return false;
  }
  return false;
}

TEST(FakeScriptRuntime, RecordsCallsAndFailsWithEachDistinctKind) {
  boost::asio::io_context loop;
  FakeScriptRuntime scripts;
  auto invoke = [&] { RunTask(loop, scripts.InvokeVoidAsync("app.historyBack", {1, "two"}, {})); };

  EXPECT_NO_THROW(invoke());
  scripts.FailWith(Failure::ScriptError);
  EXPECT_TRUE(Throws<ScriptException>(invoke));
  scripts.FailWith(Failure::NotReady);
  // The failure stays set between calls. This line and the next each make a call of their own, and
  // the same failure matches both the specific type and InvalidOperationException.
  EXPECT_TRUE(Throws<ScriptNotReadyException>(invoke));
  EXPECT_TRUE(Throws<core::InvalidOperationException>(invoke));  // what a back-navigation fallback catches
  scripts.FailWith(Failure::Canceled);
  EXPECT_TRUE(Throws<OperationCanceledException>(invoke));

  // Failed calls are recorded too: one success, one script error, two not ready and one cancelled
  // make five.
  ASSERT_EQ(scripts.Calls().size(), 5u);
  EXPECT_EQ(scripts.Calls()[0].Identifier, "app.historyBack");
  EXPECT_EQ(scripts.Calls()[0].Arguments, (boost::json::array{1, "two"}));
}

TEST(FakeScriptRuntime, CancelledTokenEndsTheCallAsCancelled) {
  boost::asio::io_context loop;
  FakeScriptRuntime scripts;
  CancellationSource source;
  // The token is cancelled before the call starts, and no failure is set, so the token alone must
  // end it.
  source.Cancel();
  EXPECT_TRUE(Throws<OperationCanceledException>(
      [&] { RunTask(loop, scripts.InvokeVoidAsync("app.historyBack", {}, source.Token())); }));
}

TEST(ScriptRuntime, InvokeAsyncReadsTheFunctionsValueAsTheRequestedType) {
  boost::asio::io_context loop;
  FakeScriptRuntime scripts;
  scripts.SetResult("app.photo", "data:image/jpeg;base64,AAAA");
  scripts.SetResult("app.sizes", boost::json::array{320, 640});

  EXPECT_EQ(RunTask(loop, scripts.InvokeAsync<std::string>("app.photo")), "data:image/jpeg;base64,AAAA");
  EXPECT_EQ(RunTask(loop, scripts.InvokeAsync<std::vector<int>>("app.sizes")), (std::vector<int>{320, 640}));
  // No result was set for this name. An optional type reads that as nullopt, while the plain int
  // in the next test fails.
  EXPECT_EQ(RunTask(loop, scripts.InvokeAsync<std::optional<std::string>>("app.nothing")), std::nullopt);
}

TEST(ScriptRuntime, InvokeAsyncFailsAsAScriptErrorForAValueOfAnotherShape) {
  boost::asio::io_context loop;
  FakeScriptRuntime scripts;
  scripts.SetResult("app.photo", 42);
  // The number 42 is not converted to text; a value of the wrong kind ends the call like an error
  // in the script.
  EXPECT_THROW(RunTask(loop, scripts.InvokeAsync<std::string>("app.photo")), ScriptException);
  EXPECT_THROW(RunTask(loop, scripts.InvokeAsync<int>("app.nothing")), ScriptException);
}

TEST(ScriptRuntime, InvokeAsyncEndsWithEachFailureKindOfTheCall) {
  boost::asio::io_context loop;
  FakeScriptRuntime scripts;
  // With a valid result in place, the exceptions below can come only from the failure that was
  // set, not from a missing value.
  scripts.SetResult("app.photo", "x");
  auto invoke = [&] { RunTask(loop, scripts.InvokeAsync<std::string>("app.photo")); };
  scripts.FailWith(Failure::ScriptError);
  EXPECT_TRUE(Throws<ScriptException>(invoke));
  scripts.FailWith(Failure::NotReady);
  EXPECT_TRUE(Throws<ScriptNotReadyException>(invoke));
  scripts.FailWith(Failure::Canceled);
  EXPECT_TRUE(Throws<OperationCanceledException>(invoke));
}

}  // namespace
}  // namespace cantivale::platform
