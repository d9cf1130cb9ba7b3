// The kit's icon: one glyph of the icon font by its ligature name, decorative
// (hidden from assistive technology), in a size and theme colour.
//
//   b.Component<kit::Icon>({.Name = "check", .Size = kit::Size::Small});
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

struct IconParameters {
  std::string Name = {};
  kit::Size Size = kit::Size::Medium;
  kit::Color Color = kit::Color::Inherit;
  std::string Class = {};
  // Inline CSS written by the caller's code (a font size, say).
  std::string Style = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const IconParameters&) const = default;
};

class Icon : public ComponentOf<IconParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
