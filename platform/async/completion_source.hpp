// TaskCompletionSource<T>: a task completed by hand, from any thread, once.
// Handles are cheap copies of one shared state. Several coroutines may await
// WaitAsync(); each resumes on its own executor (the UI thread), never inline
// inside the call that completes the source. T must be copyable.
//
//   TaskCompletionSource<std::string> result;
//   decoder_thread_callback = [result](std::string text) mutable { result.TrySetResult(text); };
//   std::string text = co_await result.WaitAsync();
//
// A source dropped uncompleted while awaited destroys the waiting coroutines.
// A waiter in a cancelled coroutine (a handler of a disposed component)
// resumes, once the source completes, with OperationCanceledException.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

#include <boost/asio/this_coro.hpp>

#include "platform/async/completion_state.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

namespace detail {

// A waiter whose coroutine was cancelled (its component is gone) ends with
// OperationCanceledException, so no code after its wait runs.
inline Task<void> ThrowIfCoroutineCancelled() {
  auto state = co_await boost::asio::this_coro::cancellation_state;
  if (state.cancelled() != boost::asio::cancellation_type::none) throw OperationCanceledException();
}

// What the value and void forms of TaskCompletionSource share.
template <class Value>
class CompletionSourceBase {
 public:
  bool TrySetException(std::exception_ptr error) { return state_->TryComplete(std::nullopt, error); }
  // Completes with OperationCanceledException.
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }
  bool IsCompleted() const { return state_->IsCompleted(); }

 protected:
  bool TryComplete(Value value) { return state_->TryComplete(std::move(value), nullptr); }
  static void ThrowAlreadyCompleted() {
    throw std::logic_error("An attempt was made to complete a task that has already completed.");
  }
  std::shared_ptr<CompletionState<Value>> State() const { return state_; }

 private:
  std::shared_ptr<CompletionState<Value>> state_ = std::make_shared<CompletionState<Value>>();
};

}  // namespace detail

template <class T>
class TaskCompletionSource : public detail::CompletionSourceBase<T> {
 public:
  bool TrySetResult(T value) { return this->TryComplete(std::move(value)); }
  // Like TrySetResult, but a second completion is a logic error (std::logic_error).
  void SetResult(T value) {
    if (!TrySetResult(std::move(value))) this->ThrowAlreadyCompleted();
  }
  // The value, or the error the source was completed with.
  Task<T> WaitAsync() const { return Await(this->State()); }

 private:
  static Task<T> Await(std::shared_ptr<detail::CompletionState<T>> state) {
    co_await detail::ThrowIfCoroutineCancelled();
    auto value = co_await detail::AwaitCompletion(std::move(state));
    co_await detail::ThrowIfCoroutineCancelled();
    co_return std::move(*value);
  }
};

template <>
class TaskCompletionSource<void> : public detail::CompletionSourceBase<std::monostate> {
 public:
  bool TrySetResult() { return TryComplete(std::monostate{}); }
  // Like TrySetResult, but a second completion is a logic error (std::logic_error).
  void SetResult() {
    if (!TrySetResult()) ThrowAlreadyCompleted();
  }
  // Completes when the source does; throws the error it was completed with.
  Task<void> WaitAsync() const { return Await(State()); }

 private:
  static Task<void> Await(std::shared_ptr<detail::CompletionState<std::monostate>> state) {
    co_await detail::ThrowIfCoroutineCancelled();
    co_await detail::AwaitCompletion(std::move(state));
    co_await detail::ThrowIfCoroutineCancelled();
  }
};

}  // namespace cantivale::platform
