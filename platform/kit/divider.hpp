// The kit's divider: a thin horizontal rule in the theme's divider colour.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

class Divider : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
