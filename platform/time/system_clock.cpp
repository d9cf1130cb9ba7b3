/*
 * Reads the standard library's clocks and turns a delay into one Asio timer wait that a
 * cancellation token can end early.
 */
#include "platform/time/system_clock.hpp"

#include <boost/asio/deferred.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>

#include "platform/async/asio_cancellation.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

std::chrono::system_clock::time_point SystemClock::UtcNow() const { return std::chrono::system_clock::now(); }

std::chrono::steady_clock::time_point SystemClock::Now() const { return std::chrono::steady_clock::now(); }

Task<void> SystemClock::DelayAsync(std::chrono::milliseconds delay, CancellationToken token) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, delay);
  // The timer lives in this coroutine's frame, so it stays alive for as long as the wait needs it.
  co_await AwaitWithToken(std::move(token), timer.async_wait(boost::asio::deferred));
}

}  // namespace cantivale::platform
