// The shared state behind TaskCompletionSource: completed once, from any
// thread, with a value or an error; waiters are resumed by posting to their
// own executor, never inline inside the completing call.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform::detail {

template <class Value>
class CompletionState {
 public:
  using Resume = std::function<void(std::exception_ptr, std::optional<Value>)>;

  // Completes with exactly one of value and error; false when already completed.
  bool TryComplete(std::optional<Value> value, std::exception_ptr error) {
    std::vector<Resume> waiters;
    {
      std::lock_guard lock(mutex_);
      if (completed_) return false;
      completed_ = true;
      value_ = std::move(value);
      error_ = error;
      waiters.swap(waiters_);
    }
    for (auto& resume : waiters) resume(error_, value_);
    return true;
  }

  bool IsCompleted() const {
    std::lock_guard lock(mutex_);
    return completed_;
  }

  // Posts handler(error, value) to the handler's executor once completed. The
  // executor is kept busy meanwhile, so its loop waits for a completion that
  // comes from another thread.
  template <class Handler>
  void AddWaiter(Handler handler) {
    auto work = boost::asio::prefer(boost::asio::get_associated_executor(handler),
                                    boost::asio::execution::outstanding_work.tracked);
    auto shared_handler = std::make_shared<Handler>(std::move(handler));
    Resume resume = [work, shared_handler](std::exception_ptr error, std::optional<Value> value) {
      boost::asio::post(work, [shared_handler, error, value = std::move(value)]() mutable {
        std::move (*shared_handler)(error, std::move(value));
      });
    };
    std::unique_lock lock(mutex_);
    if (!completed_) {
      waiters_.push_back(std::move(resume));
      return;
    }
    lock.unlock();
    resume(error_, value_);
  }

 private:
  mutable std::mutex mutex_;
  bool completed_ = false;
  std::optional<Value> value_;
  std::exception_ptr error_;
  std::vector<Resume> waiters_;
};

// Awaits the state's completion. The state is held until the waiter is
// registered and then only by its handles: a source dropped without completing
// destroys its waiters instead of leaking them through a reference cycle
// (state -> waiter's coroutine -> state).
template <class Value>
Task<std::optional<Value>> AwaitCompletion(std::shared_ptr<CompletionState<Value>> state) {
  return boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&,
                                     void(std::exception_ptr, std::optional<Value>)>(
      [state = std::move(state)](auto handler) mutable {
        auto registering = std::move(state);
        registering->AddWaiter(std::move(handler));
      },
      boost::asio::use_awaitable);
}

}  // namespace cantivale::platform::detail
