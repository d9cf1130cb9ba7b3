// Starts a coroutine without waiting for it. Its failure goes to on_error
// (logged to standard error by default); a cancellation ends it quietly. No
// error of the coroutine or of on_error ever reaches the loop.
//
//   Spawn(dispatcher.Executor(), page.RefreshAsync(token));
#pragma once

#include <exception>
#include <functional>

#include <boost/asio/any_io_executor.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

// Writes the error's message to standard error.
void LogUnhandledError(std::exception_ptr error);

void Spawn(boost::asio::any_io_executor executor, Task<void> task,
           std::function<void(std::exception_ptr)> on_error = LogUnhandledError);

}  // namespace cantivale::platform
