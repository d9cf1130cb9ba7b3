/*
 * Builds a class attribute value in one pass, keeping the given order and any duplicates.
 */
#include "platform/kit/class_list.hpp"

namespace cantivale::platform::kit {

std::string ClassList(std::initializer_list<std::string_view> classes) {
  std::string joined;
  for (std::string_view name : classes) {
    if (name.empty()) continue;
    // {"", "a", "b"} gives "a b", without a leading space.
    if (!joined.empty()) joined += ' ';
    joined += name;
  }
  return joined;
}

}  // namespace cantivale::platform::kit
