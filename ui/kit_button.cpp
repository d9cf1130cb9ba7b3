/*
 * Builds the kit's button from a look, a callback and a plain text label, turning the label into
 * the child content that the button expects.
 */
#include "ui/kit_button.hpp"

#include "platform/kit/button.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

// The caller's site is passed on, so the button is tied to the place that asked for it and not to
// this shared line.
void KitButton(platform::RenderBuilder& b, const ButtonLook& look, platform::EventCallback<> on_click,
               std::string_view label, bool disabled, platform::CallSite site) {
  b.Component<platform::kit::Button>({.Variant = look.Variant,
                                      .Color = look.Color,
                                      .Size = look.Size,
                                      .FullWidth = look.FullWidth,
                                      .Disabled = disabled,
                                      .Muted = look.Muted,
                                      .OnClick = std::move(on_click),
                                      .ChildContent = TextFragment(label)},
                                     site);
}

}  // namespace cantivale::ui
