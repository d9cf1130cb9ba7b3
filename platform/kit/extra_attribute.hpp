// Attributes a page adds to the root element of a kit component: its role,
// aria-* and data-* attributes, so a live region or a test hook needs no
// wrapper element. Names are written in the code and checked when compiled;
// values are data and escaped. An extra attribute replaces one of the same
// name that the component writes itself.
//
//   b.Component<kit::Text>(
//       {.ChildContent = RenderFragment([](RenderBuilder& c, const std::string& s) { c.Text(s); }, status),
//        .Attributes = {{"role", "status"}, {"aria-live", "polite"}}});
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/fixed_text.hpp"

namespace cantivale::platform {
class RenderBuilder;
}

namespace cantivale::platform::kit {

// The name of an extra attribute: role, aria-* or data-*; another name does not compile.
class ExtraAttributeName : public FixedName {
 public:
  template <std::size_t N>
  consteval ExtraAttributeName(const char (&name)[N]) : FixedName(Check(std::string_view(name, N - 1))) {}

 private:
  static consteval std::string_view Check(std::string_view name) {
    if (name != "role" && !name.starts_with("aria-") && !name.starts_with("data-")) {
      throw "a kit component takes role, aria-* and data-* attributes only";
    }
    return name;
  }
};

struct ExtraAttribute {
  ExtraAttributeName Name;
  std::string Value;

  bool operator==(const ExtraAttribute&) const = default;
};

using ExtraAttributes = std::vector<ExtraAttribute>;

// Writes the attributes on the element opened last.
void WriteExtraAttributes(RenderBuilder& b, const ExtraAttributes& attributes);

}  // namespace cantivale::platform::kit
