// Callbacks for tests: a parameter of the component under test set to a
// lambda of the test, which may capture what the test counts (the test
// outlives every event it raises). Bound to no component, so nothing
// re-renders after them. Components make their own callbacks with
// ComponentBase::Callback or the builder's OnClick(handler, values...); only
// test binaries see this header.
//
//   s.OnPick = TestCallback<StartOption>([&](StartOption o) { picked.push_back(o); });
//   s.OnBack = TestCallback([&] { ++back; });
#pragma once

#include <type_traits>
#include <utility>

#include "platform/runtime/event_callback.hpp"

namespace cantivale::platform {

struct UnboundCallbacks {
  template <class Callback, class F>
  static Callback Make(F handler) {
    return Callback::Unbound(std::move(handler));
  }
};

// A callback that calls handler with the event's value of type T (none for void).
template <class T = void, class F>
EventCallback<T> TestCallback(F&& handler) {
  return UnboundCallbacks::Make<EventCallback<T>>(std::decay_t<F>(std::forward<F>(handler)));
}

}  // namespace cantivale::platform
