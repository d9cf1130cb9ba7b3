// The kit's dialog host: the page-level layer that kit dialogs open into,
// above the page content and the popovers. Place it once per page tree.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

class DialogHost : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
