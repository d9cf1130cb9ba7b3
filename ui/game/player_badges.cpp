/*
 * Writes the given number of cards as plain decimal text in a span with the badge class.
 */
#include "ui/game/player_badges.hpp"

#include <string>

#include "platform/runtime/render_builder.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

void WriteCardCountBadge(platform::RenderBuilder& b, int cards) {
  TextElement(b, "span", "card-count-badge", std::to_string(cards));
}

}  // namespace cantivale::ui
