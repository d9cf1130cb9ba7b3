// Task<T>: the result of every asynchronous operation of the app, an Asio
// coroutine. App coroutines are spawned on the UI executor, so every
// continuation after a co_await resumes on the UI thread.
//
//   Task<int> CountAsync(CancellationToken token) {
//     co_await clock.DelayAsync(std::chrono::seconds(1), token);
//     co_return 42;
//   }
//
// A header that only names Task includes platform/async/task_fwd.hpp instead.
#pragma once

#include <boost/asio/awaitable.hpp>

#include <type_traits>

#include "platform/async/task_fwd.hpp"

static_assert(std::is_same_v<cantivale::platform::Task<int>, boost::asio::awaitable<int>>,
              "Task names Asio's default awaitable");
