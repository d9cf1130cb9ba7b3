/*
 * Writes a button element holding an optional icon and a label span. The root's attributes and
 * click handler come before the first child, because attributes go to the element opened last.
 */
#include "platform/kit/button.hpp"

#include "platform/kit/class_list.hpp"
#include "platform/kit/icon_markup.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void Button::Render(RenderBuilder& b) {
  b.OpenElement("button");
  b.Attribute("type", "button");
  // Variant and Color share one prefix, so their suffixes must stay distinct: Filled with Primary
  // gives "kit-button-filled kit-button-primary".
  b.Attribute("class", ClassList({"kit-button", "kit-button-" + std::string(ClassSuffix(Variant)),
                                  "kit-button-" + std::string(ClassSuffix(Color)),
                                  "kit-button-size-" + std::string(ClassSuffix(Size)),
                                  FullWidth ? "kit-button-full-width" : "", Muted ? "kit-muted" : "", Class}));
  b.Attribute("disabled", Disabled);
  WriteExtraAttributes(b, Attributes);
  // While disabled, no handler is attached at all.
  if (!Disabled) b.OnClick(OnClick);
  if (!StartIcon.empty()) WriteIcon(b, StartIcon, "kit-button-start-icon");
  b.OpenElement("span");
  b.Attribute("class", "kit-button-label");
  b.Fragment(ChildContent);
  b.CloseElement();
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
