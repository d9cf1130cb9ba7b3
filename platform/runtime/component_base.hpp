// The base of every component. A component with parameters derives from
// ComponentOf<P>, P being one aggregate of its parameters with default member
// values and a defaulted ==; the parent passes that value whole on every
// render, so a parameter it leaves out takes its default, and a child whose
// value compares equal to the last one does not render again for its parent.
// The component reads its parameters as its own members. Its other members
// are its view state, kept as long as the renderer keeps the instance (same
// place, same key in the parent's output). Non-copyable: identity is what
// keeps state.
//
//   // counter.hpp: a component's header names Task without its machinery
//   struct CounterParameters {
//     std::string Label = {};
//     EventCallback<int> OnCount = {};   // callbacks and child content are fields like any other
//
//     bool operator==(const CounterParameters&) const = default;
//   };
//
//   class Counter : public ComponentOf<CounterParameters> {
//    protected:
//     void Render(RenderBuilder& b) override;
//    private:
//     Task<void> CountAsync() { co_await OnCount.InvokeAsync(++count_); }
//     int count_ = 0;
//   };
//
//   // counter.cpp: the source that writes coroutines (handlers,
//   // OnInitializedAsync) includes platform/async/task.hpp
//   void Counter::Render(RenderBuilder& b) {
//     b.OpenElement("button");
//     b.OnClick(&Counter::CountAsync);
//     b.Text(Label);
//     b.CloseElement();
//   }
//
//   // in the parent's Render
//   b.Component<Counter>({.Label = "Clicks", .OnCount = Callback(&Page::Count)});
//
// Every field has a default (= {} at least), so that a parent may leave it
// out. Parameters are values: what a field's == says is what decides a render.
// A std::shared_ptr compares by address, so a page that shares data that way
// makes a new object for every change rather than editing the one it passed;
// an object changed in place goes in a LiveRef (live_ref.hpp). A field
// without == leaves P without ==, which does not compile as parameters.
//
// Lifecycle, on the UI thread: OnInitialized, OnInitializedAsync (the
// component renders at its first suspension and again when it completes),
// OnParametersSet (after initialisation and after each new set of
// parameters), Render, OnAfterRender(first_render), and Dispose when the
// component leaves the tree. Services come from Services(), the renderer's
// service scope, from OnInitialized on:
//
//   void OnInitialized() override { settings_ = Services().GetRequiredService<AppSettings>(); }
//
// A running OnInitializedAsync or event handler keeps its component alive
// after Dispose until it ends; its waits end at Dispose with
// OperationCanceledException (see Lifetime).
//
// Failures stay with the component that failed; they go to the renderer's
// error handler. A component whose Render or OnParametersSet throws keeps its
// last output and its parent renders on; one whose OnInitialized throws never
// starts: it renders nothing and its Dispose is never called.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/component_frame.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::platform {

class RenderBuilder;

namespace detail {
struct ParameterSetter;
}  // namespace detail

class ComponentBase : public std::enable_shared_from_this<ComponentBase> {
 public:
  ComponentBase() = default;
  ComponentBase(const ComponentBase&) = delete;
  ComponentBase& operator=(const ComponentBase&) = delete;
  virtual ~ComponentBase() = default;

  // The output of the last render.
  const NodeList& RenderedNodes() const { return frame_.nodes.Nodes(); }

 protected:
  virtual void Render(RenderBuilder& builder) = 0;
  virtual void OnInitialized() {}
  virtual Task<void> OnInitializedAsync();
  virtual void OnParametersSet() {}
  virtual void OnAfterRender(bool /*first_render*/) {}
  virtual void Dispose() {}

  // Queues a re-render; several requests before it runs give one render.
  void StateHasChanged();

  // Runs work on the UI thread, then re-renders; for events that arrive from
  // native code on another thread. Does not wait; safe from any thread. An
  // error goes to the renderer's error handler, a cancellation ends quietly.
  void InvokeAsync(std::function<Task<void>()> work);

  // The services of the renderer's scope. Available from OnInitialized on.
  ServiceProvider& Services() const;

  // A callback bound to this component: handler is a member function of it
  // or a lambda that captures nothing and takes it first, called with copies
  // of values and then the event's value, if any. A lambda cannot keep a
  // reference to a local of the render that made it, which is gone by the
  // time the event comes.
  //
  //   .OnPick = Callback(&CardPlayerPage::PickStartOption)
  //   .OnClick = Callback(&GameSetupScreen::RemovePlayer, entry)
  //   .OnClick = Callback([](SnackbarHost& self, std::uint64_t id) { self.service_->Remove(id); }, message.Id)
  template <class F, class... Values>
  requires detail::ComponentHandler<F>
  auto Callback(F handler, Values&&... values) {
    using Self = std::remove_const_t<detail::HandlerSelf<F>>;
    static_assert(std::derived_from<Self, ComponentBase>, "a handler takes its component first");
    using Result = detail::HandlerCallback<F, std::decay_t<Values>...>;
    return Result::Bind(SelfForCallbacks(), *static_cast<Self*>(this), std::move(handler),
                        std::decay_t<Values>(std::forward<Values>(values))...);
  }

  // Child content written by this component: content(builder, self,
  // values...) with self this component (the type of content's second
  // parameter) and copies of values, or a member function of this component
  // called as (builder, values...). Handlers inside it belong to this
  // component; once it is disposed the content renders nothing.
  template <class F, class... Values>
  requires detail::CapturesNothing<F> RenderFragment Content(F content, Values&&... values) {
    using Self = std::remove_reference_t<std::tuple_element_t<1, typename detail::CallableTraits<F>::Args>>;
    static_assert(std::derived_from<Self, ComponentBase>, "content takes its author as the second parameter");
    return RenderFragment::Authored(*static_cast<Self*>(this), SelfForCallbacks(), std::move(content),
                                    std::forward<Values>(values)...);
  }
  template <class C, class... A, class... Values>
  requires std::derived_from<C, ComponentBase> RenderFragment Content(void (C::*method)(RenderBuilder&, A...),
                                                                      Values&&... values) {
    return RenderFragment::Authored(*static_cast<C*>(this), SelfForCallbacks(), method,
                                    std::forward<Values>(values)...);
  }

  // Cancelled when the component is disposed. Its OnInitializedAsync, async
  // event handlers and InvokeAsync work run within it: a wait in them (a
  // delay, a request, a completion source) ends with
  // OperationCanceledException once the component is gone, so no code after
  // the wait runs for a page the user has left, and a catch-all around it
  // sees a cancellation (IsCancellation), not a failure. Link a job's own
  // source to it, and pass it on to work that runs elsewhere (a task started
  // with Spawn).
  CancellationToken Lifetime() const { return frame_.lifetime.Token(); }

 private:
  friend class Renderer;
  friend class RenderBuilder;
  friend class RenderDiff;
  friend void detail::RequestRender(ComponentBase& component);
  friend bool detail::IsDisposed(const ComponentBase& component);
  friend Task<void> detail::RunWithinLifetime(const ComponentBase& component, Task<void> work);

  std::weak_ptr<ComponentBase> SelfForCallbacks();

  detail::ComponentFrame frame_;
};

// A component whose parameters are the aggregate P (see above). The renderer
// sets them; the component reads them as members of its own.
template <class P>
class ComponentOf : public ComponentBase, protected P {
  static_assert(std::is_aggregate_v<P>, "a component's parameters are one aggregate");
  static_assert(std::equality_comparable<P>,
                "a component's parameters have a defaulted == over fields that all have one");

 public:
  using Parameters = P;

 private:
  friend struct detail::ParameterSetter;

  bool SetParameters(P next) {
    if (std::as_const(static_cast<P&>(*this)) == next) return false;
    static_cast<P&>(*this) = std::move(next);
    return true;
  }
};

// What a component's parent passes: its Parameters, or nothing for one
// without parameters.
struct NoParameters {
  bool operator==(const NoParameters&) const = default;
};

namespace detail {

template <class T>
struct ParametersOf {
  using type = NoParameters;
};
template <class T>
requires requires { typename T::Parameters; }
struct ParametersOf<T> {
  using type = typename T::Parameters;
};

struct ParameterSetter {
  // Gives the component its parameters; whether they differ from the ones it held.
  template <class T>
  static bool Set(T& component, typename ParametersOf<T>::type parameters) {
    if constexpr (std::same_as<typename ParametersOf<T>::type, NoParameters>) {
      return false;
    } else {
      return component.SetParameters(std::move(parameters));
    }
  }
};

using ComponentFactory = std::shared_ptr<ComponentBase> (*)();

template <class T>
std::shared_ptr<ComponentBase> MakeComponent() {
  return std::make_shared<T>();
}

}  // namespace detail

}  // namespace cantivale::platform
