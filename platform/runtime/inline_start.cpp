#include "platform/runtime/inline_start.hpp"

#include <memory>
#include <stdexcept>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

namespace cantivale::platform::detail {

namespace {

struct InlineRun {
  bool started = false;
  bool finished = false;
  std::exception_ptr error;
  std::function<void(std::exception_ptr)> on_done;
};

Task<void> Track(std::shared_ptr<InlineRun> run, Task<void> task) {
  run->started = true;
  try {
    co_await std::move(task);
  } catch (...) {
    run->error = std::current_exception();
  }
  run->finished = true;
  if (run->on_done) run->on_done(run->error);
}

}  // namespace

bool StartInline(const boost::asio::any_io_executor& executor, Task<void> task,
                 std::function<void(std::exception_ptr)> on_done) {
  auto run = std::make_shared<InlineRun>();
  // co_spawn dispatches: on the loop's own thread the task starts right here.
  boost::asio::co_spawn(executor, Track(run, std::move(task)), boost::asio::detached);
  if (!run->started) throw std::logic_error("Components render on the UI thread, inside the UI loop.");
  if (!run->finished) {
    run->on_done = std::move(on_done);
    return false;
  }
  if (run->error) std::rethrow_exception(run->error);
  return true;
}

}  // namespace cantivale::platform::detail
