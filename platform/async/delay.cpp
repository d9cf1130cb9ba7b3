/*
 * Keeps the timer in the coroutine's frame, so it lives through the wait, and leaves ending it
 * early to AwaitWithToken.
 */
#include "platform/async/delay.hpp"

#include <boost/asio/deferred.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>

#include "platform/async/asio_cancellation.hpp"

namespace cantivale::platform {

Task<void> DelayAsync(std::chrono::milliseconds delay, CancellationToken token) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, delay);
  co_await AwaitWithToken(std::move(token), timer.async_wait(boost::asio::deferred));
}

}  // namespace cantivale::platform
