/*
 * Flattens a render tree into one vector of nodes linked by index. Capture() puts the document
 * root at position 0, then a Capturer walks the tree depth first, so a parent precedes its
 * children and siblings keep their order. Elements and text become nodes, while a component
 * contributes its rendered nodes directly to the surrounding parent. Names, values and text are
 * copied into the snapshot.
 */
#include "platform/testing/dom_snapshot.hpp"

#include <array>
#include <string_view>

#include "platform/runtime/component_base.hpp"

namespace cantivale::platform {

namespace {

// The text of a markup fragment: tags dropped, the common entities decoded.
std::string MarkupText(std::string_view markup) {
  static constexpr std::array<std::pair<std::string_view, char>, 5> kEntities = {
      {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}}};
  std::string text;
  bool in_tag = false;
  for (std::size_t i = 0; i < markup.size(); ++i) {
    char c = markup[i];
    if (in_tag) {
      in_tag = c != '>';
      continue;
    }
    if (c == '<') {
      in_tag = true;
      continue;
    }
    bool decoded = false;
    for (const auto& [entity, character] : kEntities) {
      if (markup.substr(i).starts_with(entity)) {
        text += character;
        // The loop's own increment skips the last character. Decoded output is not scanned again,
        // so "&amp;lt;" becomes "&lt;" and not "<".
        i += entity.size() - 1;
        decoded = true;
        break;
      }
    }
    // An '&' that begins no listed entity stays as it is.
    if (!decoded) text += c;
  }
  return text;
}

DomNode TextDomNode(std::string text) {
  DomNode node;
  node.Text = std::move(text);
  return node;
}

class Capturer {
 public:
  explicit Capturer(DomSnapshot& dom) : dom_(dom) {}

  void AddAll(const NodeList& nodes, int parent) {
    for (const auto& node : nodes) Add(node, parent);
  }

 private:
  int AddNode(DomNode node, int parent) {
    node.Parent = parent;
    int index = static_cast<int>(dom_.Nodes.size());
    dom_.Nodes.push_back(std::move(node));
    // The parent is looked up by index after the push, because push_back may move the whole vector
    // and would leave an earlier reference dangling.
    dom_.Nodes[static_cast<std::size_t>(parent)].Children.push_back(index);
    return index;
  }

  void Add(const Node& node, int parent) {
    if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
      DomNode copy;
      copy.Tag = element->Tag;
      copy.Events.assign(element->Events.begin(), element->Events.end());
      copy.StopPropagation = element->StopPropagation;
      for (const auto& attribute : element->Attributes) copy.Attributes.emplace_back(attribute.Name, attribute.Value);
      // The key is not among the element's attributes; as data-key it can be reached by a selector
      // such as [data-key=a].
      if (!element->Key.empty()) copy.Attributes.emplace_back("data-key", element->Key);
      // The element is added before its children, since they need its index as their parent.
      AddAll(element->Children, AddNode(std::move(copy), parent));
    } else if (const auto* text = std::get_if<TextNode>(&node.Content)) {
      AddNode(TextDomNode(std::string(text->Text)), parent);
    } else if (const auto* markup = std::get_if<MarkupNode>(&node.Content)) {
      AddNode(TextDomNode(MarkupText(markup->Markup)), parent);
    } else {
      // Passing the same parent on removes the component boundary. A component that rendered no
      // nodes leaves no trace.
      AddAll(std::get<ComponentNode>(node.Content).Instance->RenderedNodes(), parent);
    }
  }

  DomSnapshot& dom_;
};

}  // namespace

std::shared_ptr<const DomSnapshot> DomSnapshot::Capture(const NodeList& nodes, std::uint64_t version) {
  auto dom = std::make_shared<DomSnapshot>();
  dom->Version = version;
  // The root keeps Parent at -1, which ends a walk up the ancestors.
  dom->Nodes.emplace_back().Tag = "#document";
  Capturer(*dom).AddAll(nodes, 0);
  return dom;
}

}  // namespace cantivale::platform
