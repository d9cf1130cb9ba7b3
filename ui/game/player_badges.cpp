#include "ui/game/player_badges.hpp"

#include <string>

#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void WriteCardCountBadge(platform::RenderBuilder& b, int cards) {
  b.OpenElement("span");
  b.Attribute("class", "card-count-badge");
  b.Text(std::to_string(cards));
  b.CloseElement();
}

}  // namespace cantivale::ui
