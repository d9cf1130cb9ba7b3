// The kit's popover host: the page-level layer that popovers (menus, pickers)
// open into, above the page content. Place it once per page tree.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

class PopoverHost : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
