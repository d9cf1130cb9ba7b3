// Starts a task on the UI loop and runs it at once, inside the caller, up to
// its first suspension -- the way a component's OnInitializedAsync must run,
// so that its synchronous start is done before the first render. The task
// runs within a lifetime: once that is cancelled, its waits end with
// OperationCanceledException (see ComponentBase::Lifetime).
#pragma once

#include <exception>
#include <functional>

#include <boost/asio/any_io_executor.hpp>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform::detail {

// True when the task completed inline (its error is rethrown here). Otherwise
// on_done runs with the task's error (or none) when it completes. Must be
// called on the thread that runs the executor's loop, from inside the loop.
bool StartInline(const boost::asio::any_io_executor& executor, Task<void> task, const CancellationToken& lifetime,
                 std::function<void(std::exception_ptr)> on_done);

}  // namespace cantivale::platform::detail
