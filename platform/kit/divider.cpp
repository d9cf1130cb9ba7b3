/*
 * Writes one hr element with its class, followed by the caller's extra attributes.
 */
#include "platform/kit/divider.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Divider::Render(RenderBuilder& b) {
  b.OpenElement("hr");
  b.Attribute("class", "kit-divider");
  WriteExtraAttributes(b, Attributes);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
