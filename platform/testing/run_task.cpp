/*
 * Runs a test's loop, either draining what is ready or blocking for one handler at a time.
 */
#include "platform/testing/run_task.hpp"

namespace cantivale::platform {

std::size_t RunPending(boost::asio::io_context& loop) {
  loop.restart();
  return loop.poll();
}

namespace detail {

void RunUntil(boost::asio::io_context& loop, const bool& done) {
  loop.restart();
  // A handler run here sets done, so it is checked again after each one.
  while (!done) {
    if (loop.run_one() == 0) {
      throw std::logic_error("The loop ran out of work before the task completed.");
    }
  }
}

}  // namespace detail
}  // namespace cantivale::platform
