/*
 * Checks which exception ends a script call when no page is there to answer it, with each call run
 * to its end on a local event loop.
 */
#include "host/browser_script_runtime.hpp"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::host {
namespace {

TEST(BrowserScriptRuntimeTest, CallsWithoutAConnectedPageFailAsNotReadyAndACancelledTokenAsCancelled) {
  boost::asio::io_context loop;
  BrowserWindow window({[] {}, [] {}, [](const PageMessage&) {}});
  BrowserScriptRuntime scripts(window);

  EXPECT_THROW(platform::RunTask(loop, scripts.InvokeVoidAsync("cantivale.historyBack")),
               platform::ScriptNotReadyException);

  // Cancelled before the call starts and still without a page, so the cancellation has to win over
  // the not-ready failure.
  platform::CancellationSource cancelled;
  cancelled.Cancel();
  EXPECT_THROW(platform::RunTask(loop, scripts.InvokeVoidAsync("cantivale.historyBack", {}, cancelled.Token())),
               platform::OperationCanceledException);
}

}  // namespace
}  // namespace cantivale::host
