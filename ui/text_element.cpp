/*
 * Writes one complete element, opened and closed here, so the caller's nesting stays balanced.
 */
#include "ui/text_element.hpp"

namespace cantivale::ui {

void TextElement(platform::RenderBuilder& b, platform::FixedName tag, std::string_view css_class,
                 std::string_view text) {
  b.OpenElement(tag);
  b.Attribute("class", css_class);
  b.Text(text);
  b.CloseElement();
}

}  // namespace cantivale::ui
