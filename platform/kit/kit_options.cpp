/*
 * Maps each shared option enum to its class suffix by using the enumerator's value as an index
 * into a constexpr array. Only position links the two, so each array must list its names in the
 * order the enum declares them. The returned views refer to string literals and stay valid for the
 * whole run.
 */
#include "platform/kit/kit_options.hpp"

#include <array>
#include <cstddef>

namespace cantivale::platform::kit {

namespace {

// at() throws std::out_of_range for a value past the table, such as an enumerator added without a
// name.
template <std::size_t N, class E>
std::string_view Lookup(const std::array<std::string_view, N>& names, E value) {
  return names.at(static_cast<std::size_t>(value));
}

}  // namespace

std::string_view ClassSuffix(Typo typo) {
  // Body1 has the value 5 and finds "body1" at index 5. Raising the array size without adding a
  // name still compiles, but leaves an empty suffix at the end.
  static constexpr std::array<std::string_view, 8> kNames{"h4",        "h5",    "h6",    "subtitle1",
                                                          "subtitle2", "body1", "body2", "caption"};
  return Lookup(kNames, typo);
}

std::string_view ClassSuffix(Align align) {
  static constexpr std::array<std::string_view, 5> kNames{"inherit", "left", "center", "right", "justify"};
  return Lookup(kNames, align);
}

std::string_view ClassSuffix(Color color) {
  static constexpr std::array<std::string_view, 10> kNames{"default", "inherit", "primary", "secondary", "tertiary",
                                                           "info",    "success", "warning", "error",     "dark"};
  return Lookup(kNames, color);
}

std::string_view ClassSuffix(Variant variant) {
  static constexpr std::array<std::string_view, 3> kNames{"text", "filled", "outlined"};
  return Lookup(kNames, variant);
}

std::string_view ClassSuffix(Size size) {
  static constexpr std::array<std::string_view, 3> kNames{"small", "medium", "large"};
  return Lookup(kNames, size);
}

std::string_view ClassSuffix(Justify justify) {
  static constexpr std::array<std::string_view, 6> kNames{"flex-start",    "center",       "flex-end",
                                                          "space-between", "space-around", "space-evenly"};
  return Lookup(kNames, justify);
}

std::string_view ClassSuffix(AlignItems align) {
  static constexpr std::array<std::string_view, 5> kNames{"stretch", "start", "center", "end", "baseline"};
  return Lookup(kNames, align);
}

std::string_view ClassSuffix(Severity severity) {
  static constexpr std::array<std::string_view, 5> kNames{"normal", "info", "success", "warning", "error"};
  return Lookup(kNames, severity);
}

}  // namespace cantivale::platform::kit
