// Task<T> by name only: for headers that declare functions returning a task
// or hold handlers that do, without the coroutine machinery of Asio. Code
// that defines a coroutine or awaits a task includes platform/async/task.hpp.
#pragma once

namespace boost::asio {
class any_io_executor;
template <typename T, typename Executor>
class awaitable;
}  // namespace boost::asio

namespace cantivale::platform {

template <class T = void>
using Task = boost::asio::awaitable<T, boost::asio::any_io_executor>;

}  // namespace cantivale::platform
