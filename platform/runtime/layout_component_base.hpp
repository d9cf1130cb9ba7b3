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
#include <utility>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform {

struct LayoutParameters {
  // The routed page (or the not-found content); empty renders nothing.
  RenderFragment Body = {};

  bool operator==(const LayoutParameters&) const = default;
};

class LayoutComponentBase : public ComponentOf<LayoutParameters> {};

// Renders a layout around a body. A plain function, so that two compare
// equal when they render the same layout.
using LayoutRenderer = void (*)(RenderBuilder&, RenderFragment body);

template <class TLayout>
requires std::derived_from<TLayout, LayoutComponentBase> LayoutRenderer UseLayout() {
  return [](RenderBuilder& b, RenderFragment body) { b.Component<TLayout>({.Body = std::move(body)}); };
}

}  // namespace cantivale::platform
