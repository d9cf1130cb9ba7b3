/*
 * Compares each rendered component's earlier tree with its new one and collects the edits that
 * bring the page from one to the other. The walk descends through matched elements and into nested
 * components, sharing one pending update, one stack of matches and one id counter. Ids and handler
 * ids are copied or given on the way down, while a child list that differs is only marked. Marked
 * lists are written after all components have been compared, when the ids and trees they refer to
 * are final.
 */
#include "platform/runtime/render_diff.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/html_writer.hpp"

namespace cantivale::platform {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// DiffHandlers and DiffFlags walk this list, so a kind that is not in it would get no edits for
// kept elements.
constexpr std::array<EventKind, 3> kEvents = {EventKind::Click, EventKind::Input, EventKind::Change};

// Tag and attribute names are mostly the same literal, so the same characters.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a.data() == b.data() || a == b);
}

// Whether fresh can continue shown in the same place: the same kind of node,
// for elements the same tag and key, for components the same instance.
bool SameSlot(const Node& shown, const Node& fresh) {
  if (shown.Content.index() != fresh.Content.index()) return false;
  if (const auto* element = std::get_if<ElementNode>(&shown.Content)) {
    const auto& other = std::get<ElementNode>(fresh.Content);
    return SameName(element->Tag, other.Tag) && element->Key == other.Key;
  }
  if (const auto* component = std::get_if<ComponentNode>(&shown.Content)) {
    return component->Instance == std::get<ComponentNode>(fresh.Content).Instance;
  }
  // Text and markup match by kind alone here; DiffPair compares what they say.
  return true;
}

// What a moved element or component is found again by; text and markup have
// no identity and are always sent again when their list changes.
std::optional<std::string> Identity(const Node& node) {
  if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
    // The leading letter keeps elements apart from components, and the zero byte keeps tag and key
    // apart: tag "a" with key "bc" differs from tag "ab" with key "c".
    std::string identity = "e";
    identity += element->Tag;
    identity += '\0';
    identity += element->Key;
    return identity;
  }
  if (const auto* component = std::get_if<ComponentNode>(&node.Content)) {
    const auto address = reinterpret_cast<std::uintptr_t>(component->Instance);
    return "c" + std::string(reinterpret_cast<const char*>(&address), sizeof address);
  }
  return std::nullopt;
}

// Appends to matches, for each fresh node, the index of the shown node it
// continues, or kNone. The common prefix and suffix match in place; the rest
// by identity, unkeyed elements of one tag in order.
void Match(const NodeList& shown, const NodeList& fresh, std::vector<std::size_t>& matches) {
  // For shown keys a, b, c, d and fresh keys a, c, b, d of one tag, a and d match in place and the
  // middle goes by identity, so the result is 0, 2, 1, 3.
  const std::size_t base = matches.size();
  matches.resize(base + fresh.size(), kNone);
  auto match = matches.begin() + static_cast<std::ptrdiff_t>(base);
  std::size_t start = 0;
  while (start < shown.size() && start < fresh.size() && SameSlot(shown[start], fresh[start])) {
    match[start] = start;
    ++start;
  }
  std::size_t shown_end = shown.size();
  std::size_t fresh_end = fresh.size();
  while (shown_end > start && fresh_end > start && SameSlot(shown[shown_end - 1], fresh[fresh_end - 1])) {
    match[--fresh_end] = --shown_end;
  }
  // With no fresh nodes left everything is matched; with no shown nodes left the remaining fresh
  // ones stay kNone.
  if (start == fresh_end || start == shown_end) return;
  std::unordered_map<std::string, std::vector<std::size_t>> waiting;
  // Filled from the back so that pop_back hands out the lowest index first: equal identities at 1
  // and 2 are stored as 2, 1 and taken as 1, then 2.
  for (std::size_t i = shown_end; i-- > start;) {
    if (auto identity = Identity(shown[i])) waiting[*identity].push_back(i);
  }
  for (std::size_t j = start; j < fresh_end; ++j) {
    auto identity = Identity(fresh[j]);
    if (!identity) continue;
    auto found = waiting.find(*identity);
    if (found == waiting.end() || found->second.empty()) continue;
    match[j] = found->second.back();
    found->second.pop_back();
  }
}

std::optional<std::uint64_t> FirstHandler(const ElementNode& element, EventKind kind) {
  for (const auto& binding : element.Events) {
    if (binding.Kind == kind) return binding.HandlerId;
  }
  return std::nullopt;
}

// The value the page sees for name: the first attribute of that name.
const AttributeNode* FirstAttribute(const ElementNode& element, std::string_view name) {
  for (const auto& attribute : element.Attributes) {
    if (attribute.Name == name) return &attribute;
  }
  return nullptr;
}

// The page now shows the component's newer output; the earlier tree's memory serves its next render.
void DropShown(detail::ComponentFrame& frame) {
  frame.shown_nodes.Clear();
  frame.spare_nodes = std::move(frame.shown_nodes);
}

}  // namespace

RenderUpdate RenderDiff::Run(const std::vector<std::shared_ptr<ComponentBase>>& rendered, ComponentBase& root) {
  root_ = &root;
  first_new_id_ = next_id_;
  auto outermost_first = rendered;
  // A parent must come before its children: its diff gives each child it still holds a page_parent
  // in the new tree. A child compared first could mark an element of the parent's earlier tree,
  // which DropShown then clears before WriteChildren reads it.
  std::stable_sort(outermost_first.begin(), outermost_first.end(),
                   [](const auto& a, const auto& b) { return a->frame_.depth < b->frame_.depth; });
  for (const auto& component : outermost_first) {
    auto& frame = component->frame_;
    // Done already below a component that rendered too, or gone from the page.
    if (!frame.diff_pending || frame.disposed) continue;
    if (component.get() != &root && !frame.in_page) {
      // Rendered by a parent whose render then failed: not in the page.
      frame.diff_pending = false;
      DropShown(frame);
      continue;
    }
    DiffComponent(*component, frame.page_parent);
  }
  // Waits until every component is done, because a list can contain the output of nested
  // components that are compared later than the list was marked.
  for (const auto* parent : changed_lists_) WriteChildren(parent);
  changed_lists_.clear();
  changed_ids_.clear();
  return std::exchange(update_, {});
}

bool RenderDiff::DiffComponent(ComponentBase& component, const ElementNode* parent) {
  auto& frame = component.frame_;
  frame.page_parent = parent;
  frame.in_page = true;
  // A component that did not render still gets its new page_parent above, since the element around
  // it may belong to a newer tree.
  if (!frame.diff_pending) return true;
  frame.diff_pending = false;
  // Collected as the elements are compared: kept elements take their earlier handler ids.
  auto* outer_ids = std::exchange(component_handler_ids_, &frame.handler_ids);
  frame.handler_ids.clear();
  const bool same = DiffList(parent, frame.shown_nodes.Nodes(), frame.nodes.Nodes());
  component_handler_ids_ = outer_ids;
  DropShown(frame);
  return same;
}

bool RenderDiff::DiffList(const ElementNode* parent, NodeList& shown, NodeList& fresh) {
  if (shown.empty() && fresh.empty()) return true;
  // The lists below append their matches after these and take them off again.
  const std::size_t base = matches_.size();
  Match(shown, fresh, matches_);
  bool same = shown.size() == fresh.size();
  for (std::size_t j = 0; j < fresh.size(); ++j) {
    // Read by index, not through a reference or iterator: the nested DiffPair calls below append
    // to matches_ and may reallocate it.
    const std::size_t match = matches_[base + j];
    if (match == kNone) {
      PlaceNew(fresh[j], parent);
      same = false;
      continue;
    }
    const bool pair_same = DiffPair(parent, shown[match], fresh[j]);
    // Kept nodes in another order count as a change too: for shown a, b and fresh b, a the first
    // match is 1, not 0. The pair is compared even when the list has already changed, because a
    // kept element is sent by id only and needs its own edits.
    same = same && pair_same && match == j;
  }
  matches_.resize(base);
  if (!same) MarkChanged(parent);
  return same;
}

bool RenderDiff::DiffPair(const ElementNode* parent, Node& shown, Node& fresh) {
  if (auto* element = std::get_if<ElementNode>(&fresh.Content)) {
    auto& before = std::get<ElementNode>(shown.Content);
    // Ids start at 1, so 0 means the shown element was never given one and no edit could address
    // it.
    if (before.Id == 0) {
      PlaceNew(fresh, parent);
      return false;
    }
    DiffElement(before, *element);
    // True even when the element itself changed: its attributes have their own edits and its child
    // list is marked under its own id, so the surrounding list need not be sent again.
    return true;
  }
  if (auto* text = std::get_if<TextNode>(&fresh.Content)) return std::get<TextNode>(shown.Content).Text == text->Text;
  if (auto* markup = std::get_if<MarkupNode>(&fresh.Content)) {
    return std::get<MarkupNode>(shown.Content).Markup == markup->Markup;
  }
  auto* instance = const_cast<ComponentBase*>(std::get<ComponentNode>(fresh.Content).Instance);
  return DiffComponent(*instance, parent);
}

void RenderDiff::DiffElement(ElementNode& shown, ElementNode& fresh) {
  // Comes first because the steps below address their edits, and mark the child list, by fresh.Id.
  fresh.Id = shown.Id;
  DiffHandlers(shown, fresh);
  DiffAttributes(shown, fresh);
  DiffFlags(shown, fresh);
  DiffList(&fresh, shown.Children, fresh.Children);
}

void RenderDiff::DiffHandlers(ElementNode& shown, ElementNode& fresh) {
  if (shown.Events.empty() && fresh.Events.empty()) return;
  for (auto& binding : fresh.Events) {
    auto previous = FirstHandler(shown, binding.Kind);
    // If the element had click handler 7 and the new render registered 12, a successful move puts
    // 7 back and no edit is needed. If the move is refused, 12 stays and the loop below sends it.
    if (previous && handlers_.KeepHandlerId(binding.HandlerId, *previous)) binding.HandlerId = *previous;
  }
  for (auto kind : kEvents) {
    auto before = FirstHandler(shown, kind);
    auto now = FirstHandler(fresh, kind);
    if (now && now != before) {
      SetAttribute(fresh, HtmlWriter::HandlerAttribute(kind), std::to_string(*now));
    } else if (!now && before) {
      RemoveAttribute(fresh, HtmlWriter::HandlerAttribute(kind));
    }
  }
  CollectHandlerIds(fresh);
}

void RenderDiff::CollectHandlerIds(const ElementNode& element) {
  // Elements placed new inside a compared component are collected as well, since DiffComponent
  // emptied that component's list beforehand.
  if (component_handler_ids_ == nullptr) return;
  for (const auto& binding : element.Events) component_handler_ids_->push_back(binding.HandlerId);
}

void RenderDiff::DiffAttributes(const ElementNode& shown, const ElementNode& fresh) {
  // Mostly the same names in the same order; names are unique within an element.
  if (std::equal(shown.Attributes.begin(), shown.Attributes.end(), fresh.Attributes.begin(), fresh.Attributes.end(),
                 [](const AttributeNode& a, const AttributeNode& b) { return SameName(a.Name, b.Name); })) {
    for (std::size_t i = 0; i < fresh.Attributes.size(); ++i) {
      const auto& attribute = fresh.Attributes[i];
      if (shown.Attributes[i].Value != attribute.Value)
        SetAttribute(fresh, attribute.Name, std::string(attribute.Value));
    }
    return;
  }
  // The names differ or are in another order. From class, id to class, title this compares class,
  // sets title, and the second loop removes id.
  for (const auto& attribute : fresh.Attributes) {
    if (FirstAttribute(fresh, attribute.Name) != &attribute) continue;
    const auto* before = FirstAttribute(shown, attribute.Name);
    if (before == nullptr || before->Value != attribute.Value)
      SetAttribute(fresh, attribute.Name, std::string(attribute.Value));
  }
  for (const auto& attribute : shown.Attributes) {
    if (FirstAttribute(shown, attribute.Name) != &attribute) continue;
    if (FirstAttribute(fresh, attribute.Name) == nullptr) RemoveAttribute(fresh, attribute.Name);
  }
}

void RenderDiff::DiffFlags(const ElementNode& shown, const ElementNode& fresh) {
  if (shown.StopPropagation == fresh.StopPropagation && shown.PreventDefault == fresh.PreventDefault) return;
  for (auto kind : kEvents) {
    if (shown.Stops(kind) != fresh.Stops(kind)) {
      if (fresh.Stops(kind)) {
        // The empty value makes the attribute present; only RemoveAttribute sends no value, which
        // takes it off.
        SetAttribute(fresh, HtmlWriter::StopAttribute(kind), {});
      } else {
        RemoveAttribute(fresh, HtmlWriter::StopAttribute(kind));
      }
    }
    if (shown.Prevents(kind) != fresh.Prevents(kind)) {
      if (fresh.Prevents(kind)) {
        SetAttribute(fresh, HtmlWriter::PreventAttribute(kind), {});
      } else {
        RemoveAttribute(fresh, HtmlWriter::PreventAttribute(kind));
      }
    }
  }
}

void RenderDiff::SetAttribute(const ElementNode& element, std::string_view name, std::string value) {
  update_.Attributes.push_back(AttributeEdit{element.Id, name, std::move(value)});
}

void RenderDiff::RemoveAttribute(const ElementNode& element, std::string_view name) {
  update_.Attributes.push_back(AttributeEdit{element.Id, name, std::nullopt});
}

void RenderDiff::PlaceNew(Node& node, const ElementNode* parent) {
  if (auto* element = std::get_if<ElementNode>(&node.Content)) {
    // The id is set before the children are visited, and the element is passed on as their parent,
    // so components below it record the right page_parent.
    element->Id = next_id_++;
    CollectHandlerIds(*element);
    for (auto& child : element->Children) PlaceNew(child, element);
  } else if (auto* component = std::get_if<ComponentNode>(&node.Content)) {
    PlaceComponent(*const_cast<ComponentBase*>(component->Instance), parent);
  }
}

// A component new to the page, or moved into another element: all of it is sent as new.
void RenderDiff::PlaceComponent(ComponentBase& component, const ElementNode* parent) {
  auto& frame = component.frame_;
  frame.page_parent = parent;
  frame.in_page = true;
  // Cleared so that Run skips this component if its turn comes later: all of its nodes are placed
  // below, and there is nothing left to compare.
  frame.diff_pending = false;
  DropShown(frame);
  // Its handler ids stand as it rendered them.
  auto* outer_ids = std::exchange(component_handler_ids_, nullptr);
  // Elements that already had ids get fresh ones too, which puts them at or above first_new_id_
  // and so has them written as HTML instead of referred to by id.
  for (auto& node : frame.nodes.Nodes()) PlaceNew(node, parent);
  component_handler_ids_ = outer_ids;
}

void RenderDiff::MarkChanged(const ElementNode* parent) {
  // Zero stands for the top-level list, as no placed element has that id. A list is marked once
  // however many comparisons find it changed, such as two components side by side in one element.
  if (changed_ids_.insert(parent == nullptr ? 0 : parent->Id).second) changed_lists_.push_back(parent);
}

void RenderDiff::WriteChildren(const ElementNode* parent) {
  ChildrenEdit edit{parent == nullptr ? 0 : parent->Id, {}};
  std::string html;
  AddChildren(parent == nullptr ? root_->RenderedNodes() : parent->Children, edit, html);
  // Flushes the HTML gathered after the last kept element.
  if (!html.empty()) edit.Children.emplace_back(std::move(html));
  update_.Children.push_back(std::move(edit));
}

void RenderDiff::AddChildren(const NodeList& nodes, ChildrenEdit& edit, std::string& html) const {
  for (const auto& node : nodes) {
    const auto* element = std::get_if<ElementNode>(&node.Content);
    // An id from before this run means the page already has the element, so its id is enough.
    // Neighbouring new nodes share one HTML piece: kept 4, a text, new 9, kept 5 become 4, one
    // piece, 5 when first_new_id_ is 9.
    if (element != nullptr && element->Id != 0 && element->Id < first_new_id_) {
      if (!html.empty()) edit.Children.emplace_back(std::exchange(html, {}));
      edit.Children.emplace_back(element->Id);
    } else if (const auto* component = std::get_if<ComponentNode>(&node.Content)) {
      // A component has no element of its own, so its nodes join the surrounding list, and the
      // same HTML piece can run across its borders.
      AddChildren(component->Instance->RenderedNodes(), edit, html);
    } else {
      HtmlWriter::Append(html, node);
    }
  }
}

}  // namespace cantivale::platform
