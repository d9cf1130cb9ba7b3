// The kit's overlay: while Visible, a layer over the whole viewport at the
// given stacking order, optionally darkened, that centres its content.
// It renders nothing while not Visible.
#pragma once

#include "platform/kit/extra_attribute.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

struct OverlayParameters {
  bool Visible = false;
  bool DarkBackground = false;
  int ZIndex = 5;
  RenderFragment ChildContent = {};
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes = {};

  bool operator==(const OverlayParameters&) const = default;
};

class Overlay : public ComponentOf<OverlayParameters> {
 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
