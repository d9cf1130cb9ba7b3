// The kit's linear progress indicator: a bar with a sliding segment while
// Indeterminate, otherwise filled to Value percent.
#pragma once

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

struct ProgressLinearParameters {
  kit::Color Color = kit::Color::Default;
  bool Indeterminate = false;
  // 0 to 100; read only while not Indeterminate.
  double Value = 0;
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const ProgressLinearParameters&) const = default;
};

class ProgressLinear : public ComponentOf<ProgressLinearParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
