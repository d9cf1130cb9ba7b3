// Writes one element with a class that holds one escaped text: a song's
// year, title and artist lines, a count, a label inside a row.
//
//   TextElement(b, "span", "timeline-year", std::to_string(card.Year));
#pragma once

#include <string_view>

#include "platform/runtime/fixed_text.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void TextElement(platform::RenderBuilder& b, platform::FixedName tag, std::string_view css_class,
                 std::string_view text);

}  // namespace cantivale::ui
