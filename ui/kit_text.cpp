#include "ui/kit_text.hpp"

#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

platform::RenderFragment TextFragment(std::string_view text) {
  return platform::RenderFragment([](platform::RenderBuilder& b, const std::string& words) { b.Text(words); },
                                  std::string(text));
}

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options,
             platform::CallSite site) {
  b.Component<platform::kit::Text>(
      [&](platform::kit::Text& t) {
        t.Typo = typo;
        t.Align = options.Align;
        t.Title = options.Title;
        t.Level = options.Level;
        t.Muted = options.Muted;
        t.Class = std::move(options.Class);
        t.Attributes = std::move(options.Attributes);
        t.ChildContent = TextFragment(text);
      },
      site);
}

}  // namespace cantivale::ui
