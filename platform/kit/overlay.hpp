// The kit's overlay: while Visible, a layer over the whole viewport at the
// given stacking order, optionally darkened, that centres its content.
// It renders nothing while not Visible.
#pragma once

#include <tuple>

#include "platform/kit/extra_attribute.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::platform::kit {

class Overlay : public ComponentBase {
 public:
  bool Visible = false;
  bool DarkBackground = false;
  int ZIndex = 5;
  RenderFragment ChildContent;
  // On the root element (see ExtraAttribute).
  ExtraAttributes Attributes;
  static constexpr auto Parameters() {
    return std::tuple(&Overlay::Visible, &Overlay::DarkBackground, &Overlay::ZIndex, &Overlay::ChildContent,
                      &Overlay::Attributes);
  }

 protected:
  void Render(RenderBuilder& b) override;
};

}  // namespace cantivale::platform::kit
