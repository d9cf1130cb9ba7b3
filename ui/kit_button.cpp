#include "ui/card/kit_button.hpp"

#include "platform/kit/button.hpp"

namespace cantivale::ui {

void KitButton(platform::RenderBuilder& b, const ButtonLook& look, platform::EventCallback<> on_click,
               std::string label, platform::CallSite site) {
  b.Component<platform::kit::Button>(
      [&](platform::kit::Button& k) {
        k.Variant = look.Variant;
        k.Color = look.Color;
        k.Size = look.Size;
        k.FullWidth = look.FullWidth;
        k.OnClick = std::move(on_click);
        k.ChildContent =
            platform::RenderFragment([](platform::RenderBuilder& c, const std::string& text) { c.Text(text); }, label);
      },
      site);
}

}  // namespace cantivale::ui
