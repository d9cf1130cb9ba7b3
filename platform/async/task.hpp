// Task<T>: the result of every asynchronous operation of the app, an Asio
// coroutine. App coroutines are spawned on the UI executor, so every
// continuation after a co_await resumes on the UI thread.
//
//   Task<int> CountAsync(CancellationToken token) {
//     co_await clock.DelayAsync(std::chrono::seconds(1), token);
//     co_return 42;
//   }
#pragma once

#include <boost/asio/awaitable.hpp>

namespace cantivale::platform {

template <class T = void>
using Task = boost::asio::awaitable<T>;

}  // namespace cantivale::platform
