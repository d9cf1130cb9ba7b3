// The kit's round icon button. AriaLabel names it for assistive technology,
// since it shows no text. The icon is an icon-font name; a caller with its
// own drawing leaves Icon empty and passes the drawing as ChildContent.
//
//   b.Component<kit::IconButton>({.Icon = "arrow_back", .AriaLabel = "Back", .OnClick = OnBack});
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct IconButtonParameters {
  std::string Icon = {};
  std::string AriaLabel = {};
  kit::Color Color = kit::Color::Default;
  kit::Size Size = kit::Size::Medium;
  bool Disabled = false;
  std::string Class = {};
  EventCallback<> OnClick = {};
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const IconButtonParameters&) const = default;
};

class IconButton : public ComponentOf<IconButtonParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
