/*
 * Writes the role first, then clamps the value into the announced range, so 130 is reported as
 * 100.
 */
#include "platform/kit/progress_value.hpp"

#include <algorithm>

#include "platform/kit/css_number.hpp"

namespace cantivale::platform::kit {

void WriteProgressRole(RenderBuilder& b, bool indeterminate, double value) {
  b.Attribute("role", "progressbar");
  if (indeterminate) return;
  b.Attribute("aria-valuemin", "0");
  b.Attribute("aria-valuemax", "100");
  b.Attribute("aria-valuenow", CssNumber(std::clamp(value, 0.0, 100.0), 2));
}

}  // namespace cantivale::platform::kit
