// Joins style classes with single spaces, leaving out empty ones, so optional
// modifiers can be listed inline:
//
//   ClassList({"kit-button", full_width ? "kit-button-full-width" : "", Class})
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace cantivale::platform::kit {

std::string ClassList(std::initializer_list<std::string_view> classes);

}  // namespace cantivale::platform::kit
