#include "ui/game/game_setup_screen.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void GameSetupScreen::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "game-setup");
  b.CloseElement();
}

}  // namespace cantivale::ui
