// A copy of the rendered document as a browser would hold it: elements with
// their attributes and handler ids, and text, with component boundaries gone.
// Markup fragments count as their text with the tags removed. Taken after a
// render; later renders do not change it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/render_tree.hpp"

namespace cantivale::platform {

struct DomNode {
  std::string Tag;   // empty for a text node; "#document" for the root
  std::string Text;  // a text node's text
  std::vector<std::pair<std::string, std::string>> Attributes;
  std::vector<EventBinding> Events;
  std::uint8_t StopPropagation = 0;
  int Parent = -1;
  std::vector<int> Children;
};

struct DomSnapshot {
  static std::shared_ptr<const DomSnapshot> Capture(const NodeList& nodes, std::uint64_t version);

  std::vector<DomNode> Nodes;  // Nodes[0] is the document root
  std::uint64_t Version = 0;   // the renderer's RenderVersion when taken
};

}  // namespace cantivale::platform
