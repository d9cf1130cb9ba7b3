/*
 * Answers queries by walking the snapshot's node array depth first through child indices. The
 * elements it returns share ownership of that snapshot, so they stay readable after a later
 * render.
 */
#include "platform/testing/rendered_element.hpp"

#include <stdexcept>

#include "platform/testing/css_selector.hpp"

namespace cantivale::platform {

namespace {

// Adds a node's own text before that of its children, which yields document order.
void AppendText(const DomSnapshot& dom, int index, std::string& text) {
  const auto& node = dom.Nodes[static_cast<std::size_t>(index)];
  text += node.Text;
  for (int child : node.Children) AppendText(dom, child, text);
}

// Tests a child before descending into it, so matches come out in document order. The starting
// node itself is never tested, which is why queries cover only what lies below it.
void Collect(const DomSnapshot& dom, int index, const CssSelector& selector, std::vector<int>& found) {
  for (int child : dom.Nodes[static_cast<std::size_t>(index)].Children) {
    if (selector.Matches(dom, child)) found.push_back(child);
    Collect(dom, child, selector, found);
  }
}

}  // namespace

std::optional<std::string> RenderedElement::GetAttribute(std::string_view name) const {
  for (const auto& [key, value] : Node().Attributes) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::string RenderedElement::TextContent() const {
  std::string text;
  AppendText(*dom_, index_, text);
  return text;
}

RenderedElement RenderedElement::Find(std::string_view selector) const {
  // Collects all matches and keeps the first in document order.
  auto all = FindAll(selector);
  if (all.empty()) throw std::runtime_error("No element matches '" + std::string(selector) + "'.");
  return all.front();
}

std::vector<RenderedElement> RenderedElement::FindAll(std::string_view selector) const {
  CssSelector parsed(selector);
  std::vector<int> found;
  Collect(*dom_, index_, parsed, found);
  std::vector<RenderedElement> elements;
  for (int index : found) elements.emplace_back(dom_, index);
  return elements;
}

}  // namespace cantivale::platform
