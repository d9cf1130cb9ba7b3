/*
 * Hands plain strings to the kit's text component by wrapping them as child fragments.
 */
#include "ui/kit_text.hpp"

#include "platform/kit/text.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

platform::RenderFragment TextFragment(std::string_view text) {
  // The view is copied into a std::string before this returns, so text may point at a temporary.
  return platform::RenderFragment([](platform::RenderBuilder& b, const std::string& words) { b.Text(words); },
                                  std::string(text));
}

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options,
             platform::CallSite site) {
  // options is the function's own copy, so its class and attributes can be moved out.
  b.Component<platform::kit::Text>({.Typo = typo,
                                    .Align = options.Align,
                                    .Title = options.Title,
                                    .Muted = options.Muted,
                                    .Class = std::move(options.Class),
                                    .ChildContent = TextFragment(text),
                                    .Attributes = std::move(options.Attributes),
                                    .Level = options.Level},
                                   site);
}

}  // namespace cantivale::ui
