// The kit's divider: a thin horizontal rule in the theme's divider colour.
#pragma once

#include <tuple>

#include "platform/kit/extra_attribute.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

class Divider : public ComponentBase {
 public:
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes;
  static constexpr auto Parameters() { return std::tuple(&Divider::Attributes); }

 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
