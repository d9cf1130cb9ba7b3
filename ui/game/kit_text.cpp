/*
 * Writes kit texts whose content is a fragment owning its words, so a later run does not depend on
 * the caller's string.
 */
#include "ui/game/kit_text.hpp"

#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

platform::RenderFragment TextFragment(std::string_view text) {
  // Capturing the view itself would leave it dangling once the caller's text is gone.
  return [text = std::string(text)](platform::RenderBuilder& b) { b.Text(text); };
}

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options,
             platform::CallSite site) {
  b.Component<platform::kit::Text>(
      [&](platform::kit::Text& t) {
        t.Typo = typo;
        t.Align = options.Align;
        t.Muted = options.Muted;
        t.Class = std::move(options.Class);
        t.ChildContent = TextFragment(text);
      },
      site);
}

}  // namespace cantivale::ui
