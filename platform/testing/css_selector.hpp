// The CSS selectors tests query the rendered document with: a tag, .class,
// [attr], [attr=value] (value quoted or not), combined into compounds
// ("button.row[aria-pressed=true]") and joined by the descendant combinator
// (a space).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/dom_snapshot.hpp"

namespace cantivale::platform {

class CssSelector {
 public:
  // std::invalid_argument for a selector outside the subset.
  explicit CssSelector(std::string_view text);

  bool Matches(const DomSnapshot& dom, int index) const;

 private:
  struct AttributeTest {
    std::string Name;
    std::optional<std::string> Value;
  };
  struct Compound {
    std::string Tag;
    std::vector<std::string> Classes;
    std::vector<AttributeTest> Attributes;
  };

  static bool Matches(const Compound& compound, const DomNode& node);

  std::vector<Compound> compounds_;
};

}  // namespace cantivale::platform
