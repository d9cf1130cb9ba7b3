// The kit's circular progress indicator: a spinning ring while Indeterminate,
// otherwise a ring filled to Value percent. Announced as a progress bar.
#pragma once

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::platform::kit {

struct ProgressCircularParameters {
  kit::Color Color = kit::Color::Default;
  kit::Size Size = kit::Size::Medium;
  bool Indeterminate = false;
  // 0 to 100; read only while not Indeterminate.
  double Value = 0;
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const ProgressCircularParameters&) const = default;
};

class ProgressCircular : public ComponentOf<ProgressCircularParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
