// The kit's paper panel: a surface-coloured box with rounded corners and a
// shadow for its elevation (0 to 24; values outside are clamped).
#pragma once

#include <string>

#include "platform/kit/extra_attribute.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct PaperParameters {
  int Elevation = 1;
  std::string Class = {};
  // Inline CSS written by the caller's code.
  std::string Style = {};
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const PaperParameters&) const = default;
};

class Paper : public ComponentOf<PaperParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
