#include "ui/kit_button.hpp"

#include "platform/kit/button.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::ui {

void KitButton(platform::RenderBuilder& b, const ButtonLook& look, platform::EventCallback<> on_click,
               std::string_view label, bool disabled, platform::CallSite site) {
  b.Component<platform::kit::Button>(
      [&](platform::kit::Button& k) {
        k.Variant = look.Variant;
        k.Color = look.Color;
        k.Size = look.Size;
        k.FullWidth = look.FullWidth;
        k.Muted = look.Muted;
        k.Disabled = disabled;
        k.OnClick = std::move(on_click);
        k.ChildContent = TextFragment(label);
      },
      site);
}

}  // namespace cantivale::ui
