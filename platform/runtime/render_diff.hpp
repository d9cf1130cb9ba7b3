// Turns the components that rendered since the last diff into a
// RenderUpdate for a page that shows their earlier output. Components that
// did not render are not looked at; within one that did, its earlier and new
// trees are compared:
//
//   - an element stays the same element (and keeps its id and its handler ids)
//     when it has the same tag and key, unkeyed ones in order per tag; a
//     child component when it is the same instance;
//   - a kept element whose attributes, handlers or flags differ gets attribute
//     edits;
//   - a child list that gained, lost or reordered nodes, or whose text or
//     markup changed, is sent again (ChildrenEdit), with kept elements by id.
//
// New elements get fresh ids. Used by the Renderer after each pass:
//
//   RenderDiff diff(handlers);
//   RenderUpdate update = diff.Run(components_rendered_since_last_run, root);
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/runtime/render_tree.hpp"
#include "platform/runtime/render_update.hpp"

namespace cantivale::platform {

class ComponentBase;

// Where the diff moves a handler to the id its element had before.
class HandlerIdKeeper {
 public:
  virtual ~HandlerIdKeeper() = default;
  // Moves the handler registered as fresh_id to previous_id; false when it cannot.
  virtual bool KeepHandlerId(std::uint64_t fresh_id, std::uint64_t previous_id) = 0;
};

class RenderDiff {
 public:
  explicit RenderDiff(HandlerIdKeeper& handlers) : handlers_(handlers) {}

  // Diffs each component in rendered (parents before children is not
  // required) that is still in the page, and clears what they kept for it.
  RenderUpdate Run(const std::vector<std::shared_ptr<ComponentBase>>& rendered, ComponentBase& root);

 private:
  bool DiffComponent(ComponentBase& component, const ElementNode* parent);
  bool DiffList(const ElementNode* parent, NodeList& shown, NodeList& fresh);
  bool DiffPair(const ElementNode* parent, Node& shown, Node& fresh);
  void DiffElement(ElementNode& shown, ElementNode& fresh);
  void DiffHandlers(ElementNode& shown, ElementNode& fresh);
  void DiffAttributes(const ElementNode& shown, const ElementNode& fresh);
  void DiffFlags(const ElementNode& shown, const ElementNode& fresh);
  void CollectHandlerIds(const ElementNode& element);
  void SetAttribute(const ElementNode& element, std::string_view name, std::string value);
  void RemoveAttribute(const ElementNode& element, std::string_view name);
  void PlaceNew(Node& node, const ElementNode* parent);
  void PlaceComponent(ComponentBase& component, const ElementNode* parent);
  void MarkChanged(const ElementNode* parent);
  void WriteChildren(const ElementNode* parent);
  void AddChildren(const NodeList& nodes, ChildrenEdit& edit, std::string& html) const;

  HandlerIdKeeper& handlers_;
  std::uint64_t next_id_ = 1;
  // Ids from here on were given in the current run: their elements are new to the page.
  std::uint64_t first_new_id_ = 1;
  ComponentBase* root_ = nullptr;
  RenderUpdate update_;
  std::vector<const ElementNode*> changed_lists_;
  std::unordered_set<std::uint64_t> changed_ids_;
  // Where the handler ids of the component being compared go; null while
  // placing one whose ids stand as it rendered them.
  std::vector<std::uint64_t>* component_handler_ids_ = nullptr;
  // For each list being compared, which shown node each fresh node continues.
  std::vector<std::size_t> matches_;
};

}  // namespace cantivale::platform
