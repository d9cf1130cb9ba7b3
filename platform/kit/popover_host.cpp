/*
 * Writes a single empty div, marked as the popover layer by its class alone.
 */
#include "platform/kit/popover_host.hpp"

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void PopoverHost::Render(RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "kit-popover-host");
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
