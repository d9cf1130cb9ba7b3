#include "platform/testing/run_task.hpp"

namespace cantivale::platform::detail {

void RunUntil(boost::asio::io_context& loop, const bool& done) {
  loop.restart();
  while (!done) {
    if (loop.run_one() == 0) {
      throw std::logic_error("The loop ran out of work before the task completed.");
    }
  }
}

}  // namespace cantivale::platform::detail
