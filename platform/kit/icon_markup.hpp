// Writes one icon of the icon font (Material Symbols, served with the shell
// page): a span whose text is the icon's ligature name, hidden from assistive
// technology because the control around it carries the label.
#pragma once

#include <string_view>

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

// <span class="material-symbols-outlined {extra_class}" aria-hidden="true">{name}</span>
void WriteIcon(RenderBuilder& b, std::string_view name, std::string_view extra_class);

}  // namespace cantivale::platform::kit
