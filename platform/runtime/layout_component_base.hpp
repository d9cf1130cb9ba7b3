// The base of a layout: a component that wraps every routed page and gets the
// page as its Body. UseLayout<T>() is how the router is told which layout to use.
//
//   class AppLayout : public LayoutComponentBase {
//     void Render(RenderBuilder& b) override {
//       b.OpenElement("main");
//       b.Fragment(Body);
//       b.CloseElement();
//     }
//   };
#pragma once

#include <concepts>
#include <functional>
#include <utility>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform {

class LayoutComponentBase : public ComponentBase {
 public:
  // The routed page (or the not-found content); empty renders nothing.
  RenderFragment Body;
};

// Renders a layout around a body.
using LayoutRenderer = std::function<void(RenderBuilder&, RenderFragment body)>;

template <class TLayout>
requires std::derived_from<TLayout, LayoutComponentBase> LayoutRenderer UseLayout() {
  return [](RenderBuilder& b, RenderFragment body) {
    b.Component<TLayout>([&](TLayout& layout) { layout.Body = std::move(body); });
  };
}

}  // namespace cantivale::platform
