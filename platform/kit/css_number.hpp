// Numbers for inline CSS, written the same on every machine: a decimal point,
// no grouping, no exponent.
//
//   CssNumber(36 * 0.45)          // "16.2" (shortest text that reads back the same)
//   CssNumber(42 * 0.28, 2)       // "11.76" (at most two decimals, no trailing zeros)
#pragma once

#include <string>

namespace cantivale::platform::kit {

std::string CssNumber(double value);
std::string CssNumber(double value, int max_decimals);

}  // namespace cantivale::platform::kit
