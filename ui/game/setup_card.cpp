#include "ui/game/setup_card.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::ui {

void OpenSetupCard(platform::RenderBuilder& b, std::string_view heading) {
  b.OpenElement("section");
  b.Attribute("class", "setup-card");
  b.OpenElement("h2");
  b.Attribute("class", "setup-card-heading");
  b.Text(heading);
  b.CloseElement();
}

}  // namespace cantivale::ui
