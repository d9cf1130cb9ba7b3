/*
 * Wraps the kit's text and button components so that callers give only what varies, such as the
 * words and the handler. Each helper fills in a component's parameters through a setter and hands
 * the words over as a fragment from TextFragment. No state is kept between calls.
 */
#include "ui/game/kit_shortcuts.hpp"

#include "platform/kit/button.hpp"
#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

platform::RenderFragment TextFragment(std::string_view text) {
  // The lambda captures nothing and gets the words as a stored string, so the caller's view need
  // not outlive this call.
  return platform::RenderFragment([](platform::RenderBuilder& b, const std::string& words) { b.Text(words); },
                                  std::string(text));
}

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options,
             platform::CallSite site) {
  // The setter borrows the parameters and moves Class and Attributes out of options, so it has to
  // run once, before KitText returns.
  b.Component<platform::kit::Text>(
      [&](platform::kit::Text& t) {
        t.Typo = typo;
        t.Align = options.Align;
        t.Muted = options.Muted;
        t.Class = std::move(options.Class);
        t.Attributes = std::move(options.Attributes);
        t.ChildContent = TextFragment(text);
      },
      site);
}

void WriteMainButton(platform::RenderBuilder& b, std::string_view label, bool disabled,
                     const platform::EventCallback<>& on_click, platform::CallSite site) {
  namespace kit = platform::kit;
  b.Component<kit::Button>(
      [&](kit::Button& k) {
        k.Variant = kit::Variant::Filled;
        k.Color = kit::Color::Primary;
        k.Size = kit::Size::Large;
        k.FullWidth = true;
        k.Disabled = disabled;
        k.OnClick = on_click;
        k.ChildContent = TextFragment(label);
      },
      site);
}

// Takes no disabled flag and leaves the variant and colour at the kit's defaults, unlike the main
// button.
void WriteQuietButton(platform::RenderBuilder& b, std::string_view label, const platform::EventCallback<>& on_click,
                      platform::CallSite site) {
  namespace kit = platform::kit;
  b.Component<kit::Button>(
      [&](kit::Button& k) {
        k.Size = kit::Size::Small;
        k.Muted = true;
        k.OnClick = on_click;
        k.ChildContent = TextFragment(label);
      },
      site);
}

}  // namespace cantivale::ui
