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
// component is disposed (or gone) the handler is not called, and an async
// handler that is still running stops at its next wait (see
// ComponentBase::Lifetime), so an event that arrives late changes nothing of
// a page the user has left.
//
// Two callbacks are equal when they call the same function (the same member
// function, or the same captureless lambda) on the same component with equal
// values; a callback made from any other function object equals its copies
// only. A child whose callbacks are equal to last render's need not render
// again for them.
//
// Every callback belongs to a component: made by ComponentBase::Callback or
// the builder's OnClick(handler, values...), with values it keeps by value
// (no views, no pointers: they run after the render that made them). Tests
// set a component's callbacks with TestCallback
// (platform/testing/test_callback.hpp), which only test binaries see.
//
// A header that holds callbacks needs only this one; the source that invokes
// them awaits a Task and so includes platform/async/task.hpp.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class ComponentBase;
// Makes callbacks bound to no component; only tests reach it
// (platform/testing/test_callback.hpp).
struct UnboundCallbacks;

namespace detail {

// Queues a re-render of the component (ComponentBase::StateHasChanged).
void RequestRender(ComponentBase& component);
// Whether the renderer has disposed the component.
bool IsDisposed(const ComponentBase& component);
// Runs work as part of the component's lifetime: cancelled when it is disposed.
Task<void> RunWithinLifetime(const ComponentBase& component, Task<void> work);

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

// A function that keeps nothing of its own: a lambda without captures, or a
// plain function.
template <class F>
concept CapturesNothing =
    std::is_empty_v<std::decay_t<F>> || std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>;

template <class T>
inline constexpr bool kIsView = false;
template <class C, class Traits>
inline constexpr bool kIsView<std::basic_string_view<C, Traits>> = true;
template <class T, std::size_t N>
inline constexpr bool kIsView<std::span<T, N>> = true;
template <class T>
inline constexpr bool kIsView<std::reference_wrapper<T>> = true;

// A value that a handler or content may keep: it runs after the render that
// made it has returned, when whatever a view or a pointer refers to may be
// gone (a local std::string, a list the render rebuilt).
template <class V>
concept OwnedValue = !kIsView<V> && !(std::is_pointer_v<V> && std::is_object_v<std::remove_pointer_t<V>>);

// What a callback calls, with what it needs to be compared.
class CallbackBody {
 public:
  virtual ~CallbackBody() = default;
  virtual bool Equals(const CallbackBody& other) const = 0;
};

// Values copied into a callback: equal when they compare equal.
template <class... Values>
bool SameValues(const std::tuple<Values...>& a, const std::tuple<Values...>& b) {
  if constexpr ((std::equality_comparable<Values> && ...)) {
    return a == b;
  } else {
    return false;
  }
}

// function(self, values..., args...): a member function of Self or a
// captureless lambda taking Self& first.
template <class Self, class F, class... Values>
class BoundBody final : public CallbackBody {
 public:
  BoundBody(Self& self, F function, Values... values)
      : self_(&self), function_(std::move(function)), values_(std::move(values)...) {}

  template <class... A>
  decltype(auto) Invoke(A&&... args) const {
    return std::apply(
        [&](const Values&... v) -> decltype(auto) {
          return std::invoke(function_, *self_, v..., std::forward<A>(args)...);
        },
        values_);
  }

  bool Equals(const CallbackBody& other) const override {
    if (typeid(other) != typeid(*this)) return false;
    const auto& same = static_cast<const BoundBody&>(other);
    if constexpr (std::is_member_function_pointer_v<F>) {
      if (function_ != same.function_) return false;
    }
    return self_ == same.self_ && SameValues(values_, same.values_);
  }

 private:
  Self* self_;
  F function_;
  std::tuple<Values...> values_;
};

// Any function object; equal only to itself.
template <class F>
class FunctionBody final : public CallbackBody {
 public:
  explicit FunctionBody(F function) : function_(std::move(function)) {}

  template <class... A>
  decltype(auto) Invoke(A&&... args) const {
    return function_(std::forward<A>(args)...);
  }

  bool Equals(const CallbackBody& other) const override { return &other == this; }

 private:
  mutable F function_;
};

}  // namespace detail

template <class... Args>
class BasicEventCallback {
  static_assert(sizeof...(Args) <= 1, "an event callback carries at most one value");
  using Invocation = typename detail::Deferred<Task<void>, Args...>::type;

 public:
  BasicEventCallback() = default;

  // A callback that calls function(self, values..., args...) and re-renders
  // self after it: function is a member function of Self or a lambda that
  // captures nothing and takes Self& first.
  template <class Self, class F, class... Values>
  requires std::derived_from<Self, ComponentBase>
  static BasicEventCallback Bind(std::weak_ptr<ComponentBase> receiver, Self& self, F function, Values... values) {
    static_assert((detail::OwnedValue<Values> && ...),
                  "a handler keeps its values until the event: pass owned values (std::string, an id), "
                  "not a view or a pointer");
    BasicEventCallback callback;
    callback.receiver_ = std::move(receiver);
    callback.bound_ = true;
    callback.Assign(std::make_shared<const detail::BoundBody<Self, F, Values...>>(self, std::move(function),
                                                                                  std::move(values)...));
    return callback;
  }

  bool HasDelegate() const { return body_ != nullptr; }

  // Runs the handler and completes when it has; its error propagates.
  Invocation InvokeAsync(Args... args) const { return Run(*this, std::move(args)...); }

  friend bool operator==(const BasicEventCallback& a, const BasicEventCallback& b) {
    if (a.bound_ != b.bound_ || a.receiver_.owner_before(b.receiver_) || b.receiver_.owner_before(a.receiver_)) {
      return false;
    }
    if (a.body_ == b.body_) return true;
    return a.body_ && b.body_ && a.body_->Equals(*b.body_);
  }

 private:
  friend struct UnboundCallbacks;

  // Calls handler and re-renders nothing: a component's own handlers come
  // from ComponentBase::Callback or the builder's OnClick(handler, values...).
  template <class F>
  static BasicEventCallback Unbound(F handler) {
    BasicEventCallback callback;
    callback.Assign(std::make_shared<const detail::FunctionBody<F>>(std::move(handler)));
    return callback;
  }

  template <class Body>
  void Assign(std::shared_ptr<const Body> body) {
    using Result = decltype(body->Invoke(std::declval<Args>()...));
    if constexpr (std::is_void_v<Result>) {
      sync_ = [](const detail::CallbackBody& b, Args... args) {
        static_cast<const Body&>(b).Invoke(std::move(args)...);
      };
    } else {
      static_assert(std::is_same_v<Result, Invocation>, "a handler returns void or Task<void>");
      async_ = [](const detail::CallbackBody& b, Args... args) -> Invocation {
        return static_cast<const Body&>(b).Invoke(std::move(args)...);
      };
    }
    body_ = std::move(body);
  }

  // Works on a copy, so that re-assigning the parameter while the handler
  // runs does not touch the running invocation.
  static Invocation Run(BasicEventCallback self, Args... args) {
    std::shared_ptr<ComponentBase> receiver = self.receiver_.lock();
    if (self.bound_ && (!receiver || detail::IsDisposed(*receiver))) co_return;
    if (self.sync_) {
      self.sync_(*self.body_, std::move(args)...);
    } else if (self.async_) {
      if (receiver) detail::RequestRender(*receiver);
      try {
        if (receiver) {
          co_await detail::RunWithinLifetime(*receiver, self.async_(*self.body_, std::move(args)...));
        } else {
          co_await self.async_(*self.body_, std::move(args)...);
        }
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
  std::shared_ptr<const detail::CallbackBody> body_;
  void (*sync_)(const detail::CallbackBody&, Args...) = nullptr;
  Invocation (*async_)(const detail::CallbackBody&, Args...) = nullptr;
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

// The parameters of function after the component and Skip values: what the
// event passes.
template <std::size_t Skip, class Tuple, class = std::make_index_sequence<std::tuple_size_v<Tuple> - Skip>>
struct ArgsAfter;
template <std::size_t Skip, class Tuple, std::size_t... I>
struct ArgsAfter<Skip, Tuple, std::index_sequence<I...>> {
  using type = std::tuple<std::tuple_element_t<Skip + I, Tuple>...>;
};

// The parameter list of function(self, values..., args...), self included.
template <class F>
struct HandlerParameters {
  using type = typename CallableTraits<F>::Args;
};
template <class C, class R, class... A>
struct HandlerParameters<R (C::*)(A...)> {
  using type = std::tuple<C&, A...>;
};
template <class C, class R, class... A>
struct HandlerParameters<R (C::*)(A...) const> {
  using type = std::tuple<const C&, A...>;
};

// The component a handler takes first: the class of a member function, or
// the type of a lambda's first parameter.
template <class F>
using HandlerSelf = std::remove_reference_t<std::tuple_element_t<0, typename HandlerParameters<F>::type>>;

// The callback for function(self, values..., args...).
template <class F, class... Values>
using HandlerCallback = typename CallbackForArgs<
    typename ArgsAfter<1 + sizeof...(Values), typename HandlerParameters<F>::type>::type>::type;

// A handler as a component writes it: a member function of the component,
// or a lambda that captures nothing and takes the component first; what else
// it needs comes in as values, copied into the callback.
template <class F>
concept ComponentHandler = std::is_member_function_pointer_v<F> ||(CapturesNothing<F>&& requires {
  typename CallableTraits<F>::Args;
} && std::tuple_size_v<typename CallableTraits<F>::Args> >= 1);

}  // namespace detail

template <class T = void>
using EventCallback = typename detail::EventCallbackFor<T>::type;

// What an element's event handler calls: a click passes no value, input and
// change pass the element's value.
using ElementHandler = std::variant<EventCallback<>, EventCallback<std::string>>;

}  // namespace cantivale::platform
