#include "ui/card/kit_text.hpp"

#include "platform/kit/text.hpp"

namespace cantivale::ui {

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, platform::kit::Align align,
             std::string css_class, platform::CallSite site) {
  b.Component<platform::kit::Text>(
      [&](platform::kit::Text& t) {
        t.Typo = typo;
        t.Align = align;
        t.Class = std::move(css_class);
        t.ChildContent =
            platform::RenderFragment([](platform::RenderBuilder& c, const std::string& words) { c.Text(words); }, text);
      },
      site);
}

}  // namespace cantivale::ui
