// Writes one kit text component holding plain text: most lines of the card
// screens are a heading, a paragraph or a caption with a text built from
// fixed words and data. The text is escaped like every text node.
//
//   KitText(b, kit::Typo::H5, "Scan a card", kit::Align::Center);
#pragma once

#include <string>

#include "platform/kit/kit_options.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void KitText(platform::RenderBuilder& b, platform::kit::Typo typo, std::string text,
             platform::kit::Align align = platform::kit::Align::Inherit, std::string css_class = {},
             platform::CallSite site = {});

}  // namespace cantivale::ui
