// The kit's button: filled, outlined or text variant in a theme colour and
// one of three sizes, optionally full width and with a leading icon. A
// disabled button takes no clicks.
//
//   b.Component<kit::Button>({.Variant = kit::Variant::Filled,
//                             .Color = kit::Color::Primary,
//                             .Size = kit::Size::Large,
//                             .FullWidth = true,
//                             .Disabled = !CanStart(),
//                             .OnClick = OnStart,
//                             .ChildContent = [](RenderBuilder& c) { c.Text("Start"); }});
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct ButtonParameters {
  kit::Variant Variant = kit::Variant::Text;
  kit::Color Color = kit::Color::Default;
  kit::Size Size = kit::Size::Medium;
  bool FullWidth = false;
  // An icon-font name shown before the content; empty for none.
  std::string StartIcon = {};
  bool Disabled = false;
  // Secondary-text colour, for quiet actions such as a skip link.
  bool Muted = false;
  std::string Class = {};
  EventCallback<> OnClick = {};
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const ButtonParameters&) const = default;
};

class Button : public ComponentOf<ButtonParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
