#include "app/pages/card/card_player_page.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::app {

void CardPlayerPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("h1");
  b.Text("Cantivale");
  b.CloseElement();
}

}  // namespace cantivale::app
