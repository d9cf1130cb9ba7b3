/*
 * Guards the flags and an id-ordered callback map with one mutex, but calls callbacks only after
 * releasing it, so a callback can use this state again without deadlock.
 */
#include "platform/async/cancellation_state.hpp"

#include <utility>

namespace cantivale::platform::detail {

bool CancellationState::IsCancellationRequested() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

bool CancellationState::CanBeCanceled() const {
  std::lock_guard lock(mutex_);
  return cancelled_ || !disposed_;
}

void CancellationState::Cancel() {
  {
    std::lock_guard lock(mutex_);
    if (cancelled_ || disposed_) return;
    cancelled_ = true;
  }
  // The map is read afresh on each pass: with callbacks 1, 2 and 3, if 1 removes 2, the next pass
  // runs 3.
  while (true) {
    std::function<void()> callback;
    {
      std::lock_guard lock(mutex_);
      if (callbacks_.empty()) return;
      callback = std::move(callbacks_.begin()->second);
      callbacks_.erase(callbacks_.begin());
    }
    callback();
  }
}

void CancellationState::Dispose() {
  // Declared before the lock and so destroyed after it is released: destroying a callback's
  // captures may call back into this state.
  std::map<std::uint64_t, std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  disposed_ = true;
  dropped.swap(callbacks_);
}

std::optional<std::uint64_t> CancellationState::Add(std::function<void()>& callback) {
  {
    std::lock_guard lock(mutex_);
    if (!cancelled_) {
      if (disposed_) return std::nullopt;
      auto id = next_id_++;
      callbacks_.emplace(id, std::move(callback));
      return id;
    }
  }
  callback();
  return std::nullopt;
}

void CancellationState::Remove(std::uint64_t id) {
  std::function<void()> removed;
  std::lock_guard lock(mutex_);
  auto found = callbacks_.find(id);
  if (found == callbacks_.end()) return;
  removed = std::move(found->second);
  callbacks_.erase(found);
}

}  // namespace cantivale::platform::detail
