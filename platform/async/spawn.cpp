/*
 * Starts a detached coroutine whose completion handler sorts the outcome: success and cancellation
 * are dropped, another error goes to on_error, and whatever on_error throws is logged.
 */
#include "platform/async/spawn.hpp"

#include <iostream>
#include <utility>

#include <boost/asio/co_spawn.hpp>

#include "platform/async/operation_canceled.hpp"

namespace cantivale::platform {

void LogUnhandledError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "Unhandled error in a background task: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "Unhandled error of unknown kind in a background task\n";
  }
}

void Spawn(boost::asio::any_io_executor executor, Task<void> task, std::function<void(std::exception_ptr)> on_error) {
  boost::asio::co_spawn(std::move(executor), std::move(task),
                        [on_error = std::move(on_error)](std::exception_ptr error) {
                          // Null means success and must be tested first, because IsCancellation
                          // rethrows its argument.
                          if (!error || IsCancellation(error)) return;
                          try {
                            // An empty on_error discards the error; calling it would throw
                            // std::bad_function_call.
                            if (on_error) on_error(error);
                          } catch (...) {
                            LogUnhandledError(std::current_exception());
                          }
                        });
}

}  // namespace cantivale::platform
