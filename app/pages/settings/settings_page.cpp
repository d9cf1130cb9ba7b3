#include "app/pages/settings/settings_page.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::app {

void SettingsPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("h1");
  b.Text("Settings");
  b.CloseElement();
}

}  // namespace cantivale::app
