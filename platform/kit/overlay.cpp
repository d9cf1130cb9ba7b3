/*
 * Nests two divs: the outer one carries the darkening and stacking order, the inner one the
 * content.
 */
#include "platform/kit/overlay.hpp"

#include <string>

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Overlay::Render(RenderBuilder& b) {
  // Returning before the first OpenElement keeps the element calls balanced.
  if (!Visible) return;
  b.OpenElement("div");
  b.Attribute("class", ClassList({"kit-overlay", DarkBackground ? "kit-overlay-dark" : ""}));
  b.Attribute("style", "z-index:" + std::to_string(ZIndex));
  // Has to precede the inner div, which would otherwise receive these attributes.
  WriteExtraAttributes(b, Attributes);
  b.OpenElement("div");
  b.Attribute("class", "kit-overlay-content");
  b.Fragment(ChildContent);
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
