// Ends a pending Asio operation (timer wait, socket read/write/connect) at once
// when a CancellationToken is cancelled, instead of when the operation would
// have finished by itself. Pass the operation in its deferred form:
//
//   boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, 5s);
//   co_await AwaitWithToken(token, timer.async_wait(boost::asio::deferred));
//   auto n = co_await AwaitWithToken(token, socket.async_read_some(buf, boost::asio::deferred));
//
// The result is what the operation gives besides its error code (nothing, one
// value, or a tuple of several). A cancelled token gives
// OperationCanceledException; any other error gives boost::system::system_error.
//
// Operations that ignore per-operation cancellation (the resolver's
// async_resolve) take a third argument that aborts them instead:
//
//   co_await AwaitWithToken(token, resolver.async_resolve(host, port, deferred),
//                           [&resolver] { resolver.cancel(); });
//
// The wait also ends when the coroutine that awaits it is cancelled (a
// component's handler when the component is disposed, see
// ComponentBase::Lifetime), and then gives OperationCanceledException too,
// even when the operation finished first: no code after the wait runs.
//
// The token must be cancelled on the thread that runs the operation's executor
// (the UI thread), because the cancellation signal is emitted synchronously.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include "platform/async/cancellation.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

namespace detail {
// The value type of awaiting Op through use_awaitable.
template <class Op>
using AwaitResult = typename decltype(std::declval<Op&&>()(boost::asio::use_awaitable))::value_type;

// The operation's result, unless cancellation came while it ran.
template <class Op, class Token, class Check>
Task<AwaitResult<Op>> AwaitOperation(Op deferred_op, Token completion, const Check& throw_if_cancelled) {
  if constexpr (std::is_void_v<AwaitResult<Op>>) {
    co_await std::move(deferred_op)(completion);
    throw_if_cancelled();
  } else {
    auto result = co_await std::move(deferred_op)(completion);
    throw_if_cancelled();
    co_return result;
  }
}
}  // namespace detail

template <class Op>
Task<detail::AwaitResult<Op>> AwaitWithToken(CancellationToken token, Op deferred_op,
                                             std::function<void()> abort = {}) {
  auto state = co_await boost::asio::this_coro::cancellation_state;
  const auto throw_if_cancelled = [&] {
    token.ThrowIfCancellationRequested();
    if (state.cancelled() != boost::asio::cancellation_type::none) throw OperationCanceledException();
  };
  throw_if_cancelled();
  try {
    if (!token.CanBeCanceled()) {
      // The coroutine's own cancellation reaches the operation.
      co_return co_await detail::AwaitOperation(std::move(deferred_op), boost::asio::use_awaitable,
                                                throw_if_cancelled);
    }
    boost::asio::cancellation_signal signal;
    auto registration = token.Register([&signal, &abort] {
      signal.emit(boost::asio::cancellation_type::terminal);
      if (abort) abort();
    });
    co_return co_await detail::AwaitOperation(
        std::move(deferred_op), boost::asio::bind_cancellation_slot(signal.slot(), boost::asio::use_awaitable),
        throw_if_cancelled);
  } catch (const boost::system::system_error&) {
    throw_if_cancelled();
    throw;
  }
}

}  // namespace cantivale::platform
