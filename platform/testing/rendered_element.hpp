// An element of a rendered document, for tests: its tag, attributes and text,
// and queries below it. It belongs to the render it was found in; find it
// again after the next render to see new output.
//
//   auto row = r.Find("ul.players li[data-key=p1]");
//   EXPECT_EQ(row.Find("input").GetAttribute("value"), "Ann");
//   EXPECT_EQ(row.TextContent(), "Ann");
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/dom_snapshot.hpp"

namespace cantivale::platform {

class RenderedElement {
 public:
  RenderedElement(std::shared_ptr<const DomSnapshot> dom, int index) : dom_(std::move(dom)), index_(index) {}

  const std::string& TagName() const { return Node().Tag; }
  std::optional<std::string> GetAttribute(std::string_view name) const;
  bool HasAttribute(std::string_view name) const { return GetAttribute(name).has_value(); }
  // The text of every text node below, in document order.
  std::string TextContent() const;

  // The first / every element below this one that matches the selector (see
  // CssSelector). Find throws std::runtime_error when none does.
  RenderedElement Find(std::string_view selector) const;
  std::vector<RenderedElement> FindAll(std::string_view selector) const;

  const DomSnapshot& Dom() const { return *dom_; }
  const DomNode& Node() const { return dom_->Nodes[static_cast<std::size_t>(index_)]; }
  int Index() const { return index_; }

 private:
  std::shared_ptr<const DomSnapshot> dom_;
  int index_;
};

}  // namespace cantivale::platform
