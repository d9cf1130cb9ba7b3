/*
 * Keeps one wake-up callback per waiting coroutine and runs them all on the first Release, after
 * which the hold stays open for good.
 */
#include "tests/support/fake_backend/reply_hold.hpp"

#include <chrono>
#include <memory>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::fake_backend {

namespace asio = boost::asio;

void ReplyHold::Release() {
  std::vector<std::function<void()>> waiters;
  {
    std::lock_guard lock(mutex_);
    released_ = true;
    waiters.swap(waiters_);
  }
  for (auto& wake : waiters) wake();
}

// A timer that never expires by itself; Release cancels it on the server's
// own thread.
asio::awaitable<void> ReplyHold::WaitAsync() {
  auto executor = co_await asio::this_coro::executor;
  auto timer = std::make_shared<asio::steady_timer>(executor, asio::steady_timer::time_point::max());
  {
    std::lock_guard lock(mutex_);
    if (released_) co_return;
    // Registered under the same lock as the released_ test, so a Release cannot slip in between
    // and be missed. The cancel is posted because timers are not thread-safe.
    waiters_.push_back([executor, timer] { asio::post(executor, [timer] { timer->cancel(); }); });
  }
  co_await timer->async_wait(asio::as_tuple(asio::use_awaitable));
}

}  // namespace cantivale::fake_backend
