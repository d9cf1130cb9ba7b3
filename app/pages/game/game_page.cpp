#include "app/pages/game/game_page.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::app {

void GamePage::Render(platform::RenderBuilder& b) {
  b.OpenElement("h1");
  b.Text("Game");
  b.CloseElement();
}

}  // namespace cantivale::app
