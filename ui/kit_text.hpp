// Writes one kit text component holding one plain text -- a heading, a
// paragraph or a caption built from fixed words and data -- and the fragment
// that writes one text, for a kit component's label. The text is escaped
// like every text node; a fragment keeps its own copy of the text, since the
// kit component may run it again later.
//
//   KitText(b, kit::Typo::H5, "Scan a card", {.Align = kit::Align::Center});
//   KitText(b, kit::Typo::Caption, StartHint(), {.Muted = true, .Class = "game-hint"});
//   k.ChildContent = TextFragment("Start");
#pragma once

#include <string>
#include <string_view>

#include "platform/kit/extra_attribute.hpp"
#include "platform/kit/kit_options.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/render_fragment.hpp"

namespace cantivale::ui {

struct KitTextOptions {
  platform::kit::Align Align = platform::kit::Align::Inherit;
  // The screen's title: its page's one h1.
  bool Title = false;
  // A heading's level under the title (2 to 6; a dialog's title is 2), in
  // the typography's look; 0 keeps the typography's own element.
  int Level = 0;
  bool Muted = false;
  std::string Class = {};
  platform::kit::ExtraAttributes Attributes = {};
};

platform::RenderFragment TextFragment(std::string_view text);

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text, KitTextOptions options = {},
             platform::CallSite site = {});

}  // namespace cantivale::ui
