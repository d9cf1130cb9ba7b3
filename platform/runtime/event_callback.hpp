// EventCallback<> and EventCallback<T>: how a child component reports a user
// action to its parent. The parent creates the callback bound to itself
// (ComponentBase::Callback), the child awaits it:
//
//   s.OnPick = Callback(&CardPlayerPage::PickStartOption);   // in the parent
//   co_await OnPick.InvokeAsync(StartOption::PartyGame);     // in the child
//
// The handler may be synchronous or return Task<void>. The component the
// callback is bound to re-renders after the handler completes; for an async
// handler also at its first suspension, so a busy flag set before the first
// await shows at once. An unset callback does nothing. Once the bound
// component is disposed (or gone) the handler is not called, so an event that
// arrives late changes nothing of a page the user has left.
//
// A header that holds callbacks needs only this one; the source that invokes
// them awaits a Task and so includes platform/async/task.hpp.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class ComponentBase;

namespace detail {

// Queues a re-render of the component (ComponentBase::StateHasChanged).
void RequestRender(ComponentBase& component);
// Whether the renderer has disposed the component.
bool IsDisposed(const ComponentBase& component);

// Result and parameter types of a lambda, a function object or a member function.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> {
  using Result = R;
  using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (C::*)(A...)> {};

// T, named through Args so that it is completed only where a callback is
// invoked: a header that merely holds callbacks needs Task by name only.
template <class T, class... Args>
struct Deferred {
  using type = T;
};

}  // namespace detail

template <class... Args>
class BasicEventCallback {
  static_assert(sizeof...(Args) <= 1, "an event callback carries at most one value");
  using Invocation = typename detail::Deferred<Task<void>, Args...>::type;

 public:
  BasicEventCallback() = default;

  // A callback bound to no component: nothing re-renders after it. For tests
  // and for the few callbacks that belong to no component.
  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, BasicEventCallback> && std::invocable<F&, Args...>)
  explicit BasicEventCallback(F&& handler) {
    Assign(std::forward<F>(handler));
  }

  // A callback that re-renders receiver after the handler.
  template <class F>
    requires std::invocable<F&, Args...>
  BasicEventCallback(std::weak_ptr<ComponentBase> receiver, F&& handler)
      : receiver_(std::move(receiver)), bound_(true) {
    Assign(std::forward<F>(handler));
  }

  bool HasDelegate() const { return sync_ != nullptr || async_ != nullptr; }

  // Runs the handler and completes when it has; its error propagates.
  Invocation InvokeAsync(Args... args) const { return Run(*this, std::move(args)...); }

 private:
  template <class F>
  void Assign(F&& handler) {
    using Result = std::invoke_result_t<F&, Args...>;
    if constexpr (std::is_void_v<Result>) {
      sync_ = std::forward<F>(handler);
    } else {
      static_assert(std::is_same_v<Result, Task<void>>, "a handler returns void or Task<void>");
      async_ = std::forward<F>(handler);
    }
  }

  // Works on a copy, so that re-assigning the parameter while the handler
  // runs does not touch the running invocation.
  static Invocation Run(BasicEventCallback self, Args... args) {
    std::shared_ptr<ComponentBase> receiver = self.receiver_.lock();
    if (self.bound_ && (!receiver || detail::IsDisposed(*receiver))) co_return;
    if (self.sync_) {
      self.sync_(std::move(args)...);
    } else if (self.async_) {
      if (receiver) detail::RequestRender(*receiver);
      try {
        co_await self.async_(std::move(args)...);
      } catch (...) {
        if (receiver) detail::RequestRender(*receiver);
        throw;
      }
    } else {
      co_return;
    }
    if (receiver) detail::RequestRender(*receiver);
  }

  std::weak_ptr<ComponentBase> receiver_;
  bool bound_ = false;
  std::function<void(Args...)> sync_;
  std::function<Task<void>(Args...)> async_;
};

namespace detail {

template <class T>
struct EventCallbackFor {
  using type = BasicEventCallback<T>;
};
template <>
struct EventCallbackFor<void> {
  using type = BasicEventCallback<>;
};

// The callback type for a handler with the parameter list Args.
template <class Args>
struct CallbackForArgs;
template <>
struct CallbackForArgs<std::tuple<>> {
  using type = BasicEventCallback<>;
};
template <class A>
struct CallbackForArgs<std::tuple<A>> {
  using type = BasicEventCallback<std::remove_cvref_t<A>>;
};

}  // namespace detail

template <class T = void>
using EventCallback = typename detail::EventCallbackFor<T>::type;

// What an element's event handler calls: a click passes no value, input and
// change pass the element's value.
using ElementHandler = std::variant<EventCallback<>, EventCallback<std::string>>;

}  // namespace cantivale::platform
