// For tests of async code: runs a task on a loop until it completes and
// returns its value or rethrows its error. Work the task leaves behind (posted
// handlers, other spawned coroutines) stays queued for the next run, or for
// RunPending.
//
//   boost::asio::io_context loop;
//   EXPECT_EQ(RunTask(loop, CountAsync(token)), 42);
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

// Runs every handler that is ready now, and those they make ready, without
// waiting; returns how many ran. Restarts a loop that ran out of work before.
std::size_t RunPending(boost::asio::io_context& loop);

namespace detail {
// Runs the loop one handler at a time until done is set; throws
// std::logic_error when the loop runs out of work first (the task can never
// complete).
void RunUntil(boost::asio::io_context& loop, const bool& done);
}  // namespace detail

template <class T>
T RunTask(boost::asio::io_context& loop, Task<T> task) {
  bool done = false;
  std::exception_ptr error;
  std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
  if constexpr (std::is_void_v<T>) {
    boost::asio::co_spawn(loop, std::move(task), [&](std::exception_ptr e) {
      error = e;
      done = true;
    });
  } else {
    boost::asio::co_spawn(loop, std::move(task), [&](std::exception_ptr e, T result) {
      error = e;
      if (!e) value.emplace(std::move(result));
      done = true;
    });
  }
  detail::RunUntil(loop, done);
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) return std::move(*value);
}

}  // namespace cantivale::platform
