// The shared state of a CancellationSource and its tokens: the cancelled flag
// and the callbacks waiting for it, guarded so that Cancel() may come from
// another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace cantivale::platform::detail {

class CancellationState {
 public:
  bool IsCancellationRequested() const;
  bool CanBeCanceled() const;
  // Sets the flag and runs the callbacks in registration order, each taken out
  // before it runs, so a callback may unregister one that has not run yet.
  void Cancel();
  // Drops the callbacks; the flag stays as it is and never changes again.
  void Dispose();
  // The callback's id, or nothing when it was not kept: run at once because the
  // state is cancelled, or dropped because it can no longer be.
  std::optional<std::uint64_t> Add(std::function<void()>& callback);
  void Remove(std::uint64_t id);

 private:
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  bool disposed_ = false;
  std::uint64_t next_id_ = 1;
  std::map<std::uint64_t, std::function<void()>> callbacks_;
};

}  // namespace cantivale::platform::detail
