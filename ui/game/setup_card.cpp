/*
 * Starts a section and writes its complete h2 heading, so one CloseElement from the caller
 * balances the markup.
 */
#include "ui/game/setup_card.hpp"

#include "platform/runtime/render_builder.hpp"
#include "ui/text_element.hpp"

namespace cantivale::ui {

void OpenSetupCard(platform::RenderBuilder& b, std::string_view heading) {
  b.OpenElement("section");
  b.Attribute("class", "setup-card");
  TextElement(b, "h2", "setup-card-heading", heading);
}

}  // namespace cantivale::ui
