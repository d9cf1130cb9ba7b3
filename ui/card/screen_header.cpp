/*
 * Writes a header element around a single icon button, moving the by-value strings and callback
 * into the button's parameters. The label becomes its accessible name, as the button shows only an
 * icon.
 */
#include "ui/card/screen_header.hpp"

#include "platform/kit/icon_button.hpp"

namespace cantivale::ui {

void ScreenHeader(platform::RenderBuilder& b, std::string icon, std::string label, platform::EventCallback<> on_click,
                  HeaderSide side, platform::CallSite site) {
  b.OpenElement("header");
  // Start is the plain layout and needs no modifier class.
  b.Attribute("class", side == HeaderSide::End ? "card-screen-header card-screen-header--end" : "card-screen-header");
  b.Component<platform::kit::IconButton>(
      {.Icon = std::move(icon), .AriaLabel = std::move(label), .OnClick = std::move(on_click)}, site);
  b.CloseElement();
}

}  // namespace cantivale::ui
