/*
 * Formats doubles with std::to_chars, which ignores the locale, and tidies the text afterwards.
 */
#include "platform/kit/css_number.hpp"

#include <array>
#include <charconv>

namespace cantivale::platform::kit {

namespace {

// Text without a point returns untouched, so "100" keeps its zeros; "11.50" becomes "11.5".
std::string DropTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  // "3.00" has shrunk to "3." by now and ends as "3".
  if (text.back() == '.') text.pop_back();
  return text;
}

// "-0" reads oddly in a style; a value that rounds to zero is written "0".
std::string WithoutNegativeZero(std::string text) { return text == "-0" ? "0" : text; }

}  // namespace

std::string CssNumber(double value) {
  std::array<char, 400> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return WithoutNegativeZero(std::string(buffer.data(), result.ptr));
}

std::string CssNumber(double value, int max_decimals) {
  std::array<char, 400> buffer{};
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, max_decimals);
  // The order matters: -0.001 at two decimals is "-0.00", which must shrink to "-0" before the
  // zero check can match it.
  return WithoutNegativeZero(DropTrailingZeros(std::string(buffer.data(), result.ptr)));
}

}  // namespace cantivale::platform::kit
