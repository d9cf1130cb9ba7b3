/*
 * Writes a button element that contains either a font icon or the caller's own drawing, never
 * both.
 */
#include "platform/kit/icon_button.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/kit/icon_markup.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void IconButton::Render(RenderBuilder& b) {
  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("class", ClassList({"kit-icon-button", "kit-icon-button-" + std::string(ClassSuffix(Color)),
                                  "kit-icon-button-size-" + std::string(ClassSuffix(Size)), Class}));
  if (!AriaLabel.empty()) b.Attribute("aria-label", AriaLabel);
  b.Attribute("disabled", Disabled);
  WriteExtraAttributes(b, Attributes);
  // No handler is attached while disabled, so this element cannot run OnClick.
  if (!Disabled) b.OnClick(OnClick);
  // Icon takes precedence: ChildContent is ignored when both are set.
  if (!Icon.empty()) {
    WriteIcon(b, Icon, "");
  } else {
    b.Fragment(ChildContent);
  }
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
