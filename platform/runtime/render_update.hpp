// What a render pass changed in the page, as edits that a page showing the
// previous pass's output applies to reach the new one. Elements are addressed
// by the ids the renderer writes as data-n (0 is the page's root), so the page
// finds each edited element at once and never walks unchanged parts.
//
//   for (const auto& edit : update.Attributes) ...   // set (Value) or remove
//   for (const auto& edit : update.Children) ...     // kept ids and new HTML
//
// A child list is sent whole, but only where it changed: its elements that
// stay are named by id (the page keeps them, with their state, and moves them
// into order), everything else comes as HTML.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cantivale::platform {

// The attribute the page finds an element's id in.
inline constexpr std::string_view kElementIdAttribute = "data-n";

struct AttributeEdit {
  std::uint64_t Element = 0;
  std::string_view Name;
  // Absent: the attribute is removed.
  std::optional<std::string> Value;

  bool operator==(const AttributeEdit&) const = default;
};

// A kept element's id or the HTML of new content, in document order.
using ChildItem = std::variant<std::uint64_t, std::string>;

struct ChildrenEdit {
  std::uint64_t Element = 0;
  std::vector<ChildItem> Children;

  bool operator==(const ChildrenEdit&) const = default;
};

struct RenderUpdate {
  std::vector<AttributeEdit> Attributes;
  std::vector<ChildrenEdit> Children;

  // Whether the page stays as it is.
  bool Empty() const { return Attributes.empty() && Children.empty(); }
};

}  // namespace cantivale::platform
