/*
 * Writes a single empty div, marked as the dialog layer by its class alone.
 */
#include "platform/kit/dialog_host.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void DialogHost::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "kit-dialog-host");
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
