// The attributes both progress indicators carry for assistive technology:
// the progress-bar role and, when the progress is known, its value.
#pragma once

#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void WriteProgressRole(RenderBuilder& b, bool indeterminate, double value);

}  // namespace cantivale::platform::kit
