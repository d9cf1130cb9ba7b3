/*
 * Writes one span whose classes, style and text come from the icon's parameters.
 */
#include "platform/kit/icon.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Icon::Render(RenderBuilder& b) {
  b.OpenElement("span");
  b.Attribute("class",
              ClassList({"material-symbols-outlined", "kit-icon", "kit-icon-size-" + std::string(ClassSuffix(Size)),
                         "kit-icon-" + std::string(ClassSuffix(Color)), Class}));
  if (!Style.empty()) b.Attribute("style", Style);
  b.Attribute("aria-hidden", "true");
  // Coming after aria-hidden, an extra attribute of that name replaces the "true" above.
  WriteExtraAttributes(b, Attributes);
  b.Text(Name);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
