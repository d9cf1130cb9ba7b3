// The kit's divider: a thin horizontal rule in the theme's divider colour.
#pragma once

#include "platform/kit/extra_attribute.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

struct DividerParameters {
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const DividerParameters&) const = default;
};

class Divider : public ComponentOf<DividerParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
