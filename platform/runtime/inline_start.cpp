#include "platform/runtime/inline_start.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>

#include "platform/async/task.hpp"

namespace cantivale::platform::detail {

namespace {

struct InlineRun {
  bool started = false;
  bool finished = false;
  std::exception_ptr error;
  std::function<void(std::exception_ptr)> on_done;
  // Cancels the task's coroutine when the lifetime ends.
  std::shared_ptr<boost::asio::cancellation_signal> signal = std::make_shared<boost::asio::cancellation_signal>();
  CancellationRegistration registration;
};

Task<void> Track(std::shared_ptr<InlineRun> run, Task<void> task) {
  // Its waits end with OperationCanceledException, not Asio's own refusal of
  // any co_await once cancelled (as in ComponentBase's handlers).
  co_await boost::asio::this_coro::throw_if_cancelled(false);
  auto executor = co_await boost::asio::this_coro::executor;
  run->started = true;
  try {
    co_await std::move(task);
  } catch (...) {
    run->error = std::current_exception();
  }
  run->finished = true;
  run->registration.Dispose();
  // Asio clears the coroutine's slot in a step it posts after this returns:
  // the signal stays until a step posted after that one.
  boost::asio::post(executor, [executor, signal = run->signal] { boost::asio::post(executor, [signal] {}); });
  if (run->on_done) run->on_done(run->error);
}

}  // namespace

bool StartInline(const boost::asio::any_io_executor& executor, Task<void> task, const CancellationToken& lifetime,
                 std::function<void(std::exception_ptr)> on_done) {
  auto run = std::make_shared<InlineRun>();
  run->registration =
      lifetime.Register([signal = run->signal] { signal->emit(boost::asio::cancellation_type::terminal); });
  // co_spawn dispatches: on the loop's own thread the task starts right here.
  boost::asio::co_spawn(executor, Track(run, std::move(task)),
                        boost::asio::bind_cancellation_slot(run->signal->slot(), boost::asio::detached));
  if (!run->started) throw std::logic_error("Components render on the UI thread, inside the UI loop.");
  if (!run->finished) {
    run->on_done = std::move(on_done);
    return false;
  }
  if (run->error) std::rethrow_exception(run->error);
  return true;
}

}  // namespace cantivale::platform::detail
