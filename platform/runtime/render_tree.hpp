// The render tree: what a component's Render produces, as plain values.
// Elements with attributes, text, fixed markup, child components and the ids
// of element event handlers. Text and attribute values are stored as given and
// escaped when written (HtmlWriter), so data never becomes markup.
//
// A ComponentNode marks where a child component's own output goes; that output
// lives in the child (ComponentBase::RenderedNodes) and leaves no markup of
// its own.
//
// A tree lives in one memory resource: the renderer builds each component's
// tree in that component's NodeArena, lists and copies of texts alike, so
// text and attribute values are views of copies kept in the same arena.
#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/event_kind.hpp"

namespace cantivale::platform {

class ComponentBase;
struct Node;

using NodeList = std::pmr::vector<Node>;

struct AttributeNode {
  std::string_view Name;
  std::string_view Value;
};

// An event handler of an element, by the id the renderer gave it.
struct EventBinding {
  EventKind Kind;
  std::uint64_t HandlerId;
};

struct ElementNode {
  ElementNode(std::string_view tag, std::pmr::memory_resource* memory);

  // The renderer's id for the element in the page, kept while the element
  // stays the same element across renders (see RenderDiff); 0 until assigned.
  std::uint64_t Id = 0;
  std::string_view Tag;
  std::pmr::vector<AttributeNode> Attributes;
  std::pmr::vector<EventBinding> Events;
  // EventBit(kind) set: the event stops at this element / its default action is prevented.
  std::uint8_t StopPropagation = 0;
  std::uint8_t PreventDefault = 0;
  // Written as data-key when not empty, so the browser can match moved elements.
  std::string_view Key;
  NodeList Children;

  bool Stops(EventKind kind) const { return (StopPropagation & EventBit(kind)) != 0; }
  bool Prevents(EventKind kind) const { return (PreventDefault & EventBit(kind)) != 0; }
};

struct TextNode {
  std::string_view Text;
};

// Markup written or built by code; Owner keeps built markup alive.
struct MarkupNode {
  std::string_view Markup;
  std::shared_ptr<const std::string> Owner;
};

struct ComponentNode {
  const ComponentBase* Instance;
};

struct Node {
  // Made in place, as in nodes.emplace_back(std::in_place_type<TextNode>, text).
  template <class T, class... Args>
  explicit Node(std::in_place_type_t<T> type, Args&&... args) : Content(type, std::forward<Args>(args)...) {}

  std::variant<ElementNode, TextNode, MarkupNode, ComponentNode> Content;
};

// Defined once Node is complete, which the list of children needs.
inline ElementNode::ElementNode(std::string_view tag, std::pmr::memory_resource* memory)
    : Tag(tag), Attributes(memory), Events(memory), Children(memory) {}

}  // namespace cantivale::platform
