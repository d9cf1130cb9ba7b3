// The UI thread's dispatcher: the thread that runs the UI loop's io_context.
// Post() queues work there from any thread; InvokeAsync() runs a function there
// and lets a coroutine on any executor await its result (or its error).
//
//   int count = co_await dispatcher.InvokeAsync([&] { return store.Count(); });
#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/async/completion_source.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class UiDispatcher {
 public:
  explicit UiDispatcher(boost::asio::io_context& ui_loop) : ui_loop_(ui_loop) {}

  // Queues work on the UI thread without waiting; safe from any thread.
  void Post(std::function<void()> work);

  // Runs f on the UI thread (always queued, even from the UI thread) and
  // completes with its result or its error on the awaiting coroutine's executor.
  template <class F>
  Task<std::invoke_result_t<F>> InvokeAsync(F f) {
    using R = std::invoke_result_t<F>;
    TaskCompletionSource<R> result;
    Post([result, f = std::move(f)]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          f();
          result.TrySetResult();
        } else {
          result.TrySetResult(f());
        }
      } catch (...) {
        result.TrySetException(std::current_exception());
      }
    });
    return result.WaitAsync();
  }

  // True on the thread that is running the UI loop.
  bool IsUiThread() const;
  boost::asio::any_io_executor Executor() const;

 private:
  boost::asio::io_context& ui_loop_;
};

}  // namespace cantivale::platform
