#include "platform/async/async_semaphore.hpp"

#include <stdexcept>

namespace cantivale::platform {

Task<void> AsyncSemaphore::WaitAsync(CancellationToken token) {
  token.ThrowIfCancellationRequested();
  if (available_ && waiters_.empty()) {
    available_ = false;
    co_return;
  }
  auto waiter = waiters_.emplace(waiters_.end());
  auto granted = waiter->WaitAsync();
  auto registration = token.Register([this, waiter, source = *waiter]() mutable {
    // A waiter that Release() already granted holds the permit and is no longer
    // queued; only one still queued can be cancelled.
    if (source.TrySetCanceled()) waiters_.erase(waiter);
  });
  co_await std::move(granted);
}

void AsyncSemaphore::Release() {
  if (available_) throw std::logic_error("The semaphore was released while its permit was free.");
  if (waiters_.empty()) {
    available_ = true;
    return;
  }
  auto next = std::move(waiters_.front());
  waiters_.pop_front();
  next.TrySetResult();
}

}  // namespace cantivale::platform
