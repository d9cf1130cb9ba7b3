/*
 * Gives kit controls one shared form of icon markup; an empty extra_class adds nothing to the
 * class attribute.
 */
#include "platform/kit/icon_markup.hpp"

#include "platform/kit/class_list.hpp"

namespace cantivale::platform::kit {

void WriteIcon(RenderBuilder& b, std::string_view name, std::string_view extra_class) {
  b.OpenElement("span");
  b.Attribute("class", ClassList({"material-symbols-outlined", extra_class}));
  b.Attribute("aria-hidden", "true");
  b.Text(name);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
