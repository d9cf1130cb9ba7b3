// A one-permit lock for coroutines: WaitAsync() takes the permit or waits for
// it in arrival order; Release() hands it to the longest waiter. A waiter whose
// token is cancelled leaves the queue with OperationCanceledException.
//
//   co_await semaphore.WaitAsync(token);
//   try { ...; } catch (...) { semaphore.Release(); throw; }
//   semaphore.Release();
//
// Use from the UI thread; the semaphore must outlive its waiters.
#pragma once

#include <list>

#include "platform/async/cancellation.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class AsyncSemaphore {
 public:
  AsyncSemaphore() = default;
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  Task<void> WaitAsync(CancellationToken token = {});
  // Gives the permit back; releasing a permit that is not taken is a logic
  // error (std::logic_error), since it would let two holders in.
  void Release();
  // Whether the permit is free now.
  bool IsAvailable() const { return available_; }

 private:
  bool available_ = true;
  std::list<TaskCompletionSource<void>> waiters_;
};

}  // namespace cantivale::platform
