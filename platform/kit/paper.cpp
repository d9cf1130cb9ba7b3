/*
 * Writes one div whose class selects the shadow, around the caller's content.
 */
#include "platform/kit/paper.hpp"

#include <algorithm>

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Paper::Render(RenderBuilder& b) {
  b.OpenElement("div");
  // Elevation 30 gives kit-elevation-24 and -1 gives kit-elevation-0, so no other class names
  // arise.
  b.Attribute("class",
              ClassList({"kit-paper", "kit-elevation-" + std::to_string(std::clamp(Elevation, 0, 24)), Class}));
  if (!Style.empty()) b.Attribute("style", Style);
  WriteExtraAttributes(b, Attributes);
  b.Fragment(ChildContent);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
