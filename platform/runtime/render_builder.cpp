/*
 * Turns the calls a component's Render makes into a node tree and matches its child components
 * with those of the last render. Open elements and their child lists form two stacks, so that a
 * call acts on the innermost one; the list stack has one entry more, for the root. Children are
 * taken from the owner's old list by identity, or made, and brought up to date as they are placed.
 * Finish puts the tree, handlers and children into the owner's frame; Abandon keeps the last
 * output and gives the children back.
 */
#include "platform/runtime/render_builder.hpp"

#include <algorithm>
#include <stdexcept>

#include <boost/container_hash/hash.hpp>

#include "platform/async/task.hpp"
#include "platform/runtime/renderer.hpp"

namespace cantivale::platform {

RenderBuilder::RenderBuilder(Renderer& renderer, ComponentBase& owner)
    : renderer_(renderer),
      owner_(owner),
      author_(&owner),
      tree_(std::move(owner.frame_.spare_nodes)),
      memory_(tree_.Nodes().get_allocator().resource()) {
  containers_.push_back(&tree_.Nodes());
  // From here until Finish or Abandon the owner's frame holds no children; one of the two must run
  // to hand them back.
  old_children_ = std::move(owner.frame_.children);
  owner.frame_.children.clear();
  children_.reserve(old_children_.size());
}

void RenderBuilder::OpenElement(FixedName tag) {
  auto& container = *containers_.back();
  auto& element =
      std::get<ElementNode>(container.emplace_back(std::in_place_type<ElementNode>, tag.View(), memory_).Content);
  // Only the open element's own children grow until it closes, so these stay valid.
  open_elements_.push_back(&element);
  containers_.push_back(&element.Children);
}

void RenderBuilder::CloseElement() {
  if (open_elements_.empty()) throw std::logic_error("CloseElement without an open element.");
  open_elements_.pop_back();
  containers_.pop_back();
}

ElementNode& RenderBuilder::Current() {
  if (open_elements_.empty()) throw std::logic_error("Attributes and handlers need an open element.");
  return *open_elements_.back();
}

// Copies text into the memory the tree's nodes use, so that a node's view does not depend on the
// caller's string and lasts until the tree is cleared.
std::string_view RenderBuilder::Keep(std::string_view text) {
  if (text.empty()) return {};
  auto* copy = static_cast<char*>(memory_->allocate(text.size(), 1));
  std::copy(text.begin(), text.end(), copy);
  return {copy, text.size()};
}

void RenderBuilder::Attribute(FixedName name, std::string_view value) {
  auto& attributes = Current().Attributes;
  // A name set twice keeps its first place and takes the last value: "a" and then "b" for the same
  // name leave one attribute with "b".
  auto same = std::find_if(attributes.begin(), attributes.end(),
                           [&](const AttributeNode& attribute) { return attribute.Name == name.View(); });
  if (same != attributes.end()) {
    same->Value = Keep(value);
  } else {
    attributes.push_back(AttributeNode{name.View(), Keep(value)});
  }
}

void RenderBuilder::SetKey(std::string key) { Current().Key = Keep(key); }

void RenderBuilder::OnClick(EventCallback<> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Click, std::move(callback));
}

void RenderBuilder::OnInput(EventCallback<std::string> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Input, std::move(callback));
}

void RenderBuilder::OnChange(EventCallback<std::string> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Change, std::move(callback));
}

void RenderBuilder::AddHandler(EventKind kind, ElementHandler handler) {
  // Fetched first, so that without an open element this throws before a handler is registered.
  auto& element = Current();
  auto id = renderer_.RegisterHandler(kind, std::move(handler));
  handler_ids_.push_back(id);
  element.Events.push_back(EventBinding{kind, id});
}

void RenderBuilder::StopPropagation(EventKind kind) { Current().StopPropagation |= EventBit(kind); }

void RenderBuilder::PreventDefault(EventKind kind) { Current().PreventDefault |= EventBit(kind); }

void RenderBuilder::Text(std::string_view text) { Append(TextNode{Keep(text)}); }

void RenderBuilder::Markup(FixedMarkup markup) { Append(MarkupNode{markup.View(), nullptr}); }

void RenderBuilder::Markup(const BuiltMarkup& markup) { Append(MarkupNode{markup.View(), markup.Shared()}); }

void RenderBuilder::Fragment(const RenderFragment& fragment, CallSite site) {
  if (!fragment) return;
  std::shared_ptr<ComponentBase> author = fragment.author_.lock();
  // A fragment written by a component renders nothing once that component is gone or disposed, as
  // its body may still refer to it.
  if (fragment.authored_ && (!author || author->frame_.disposed)) return;
  auto outer_scope = scope_;
  auto* outer_author = author_;
  // The call site becomes part of the scope, and so of each child's identity: one fragment placed
  // at two sites keeps separate children for each.
  boost::hash_combine(scope_, site.Id());
  if (author) author_ = author.get();
  fragment.body_->Run(*this);
  scope_ = outer_scope;
  author_ = outer_author;
}

std::pair<ComponentBase&, bool> RenderBuilder::AcquireChild(CallSite site, std::type_index type, std::string key,
                                                            detail::ComponentFactory make) {
  detail::ChildIdentity identity{scope_, site.Id(), type, std::move(key)};
  std::shared_ptr<ComponentBase> instance = TakeOldChild(identity);
  const bool created = !instance;
  if (created) {
    instance = make();
    // The parent is the component being rendered, even when the child comes from a fragment
    // another component wrote.
    renderer_.Attach(*instance, &owner_);
  }
  auto& child = *instance;
  children_.push_back(detail::ChildEntry{std::move(identity), std::move(instance)});
  return {child, created};
}

// The earliest old child of that identity not taken yet, or null.
std::shared_ptr<ComponentBase> RenderBuilder::TakeOldChild(const detail::ChildIdentity& identity) {
  // While children come in their old order, position alone finds them and no map is built. With
  // old children A, B, C and a new order A, C, B, A is taken by position; C is not next, so B and
  // C are indexed and looked up from then on.
  if (!by_identity_) {
    if (next_old_ < old_children_.size() && old_children_[next_old_].Identity == identity) {
      return std::move(old_children_[next_old_++].Instance);
    }
    by_identity_ = true;
    for (auto i = next_old_; i < old_children_.size(); ++i) waiting_[old_children_[i].Identity].indices.push_back(i);
  }
  auto it = waiting_.find(identity);
  if (it == waiting_.end() || it->second.next == it->second.indices.size()) return nullptr;
  return std::move(old_children_[it->second.indices[it->second.next++]].Instance);
}

void RenderBuilder::PlaceChild(ComponentBase& child, bool parameters_changed) {
  const auto& frame = child.frame_;
  // An initialized child with unchanged parameters and no render queued is not rendered again; its
  // node just refers to the output it has.
  if (parameters_changed || frame.queued || !frame.initialized) {
    // A child's failure is its own: it keeps its last output and the parent renders on.
    try {
      renderer_.UpdateAndRender(child);
    } catch (...) {
      renderer_.ReportError(std::current_exception());
    }
  }
  Append(ComponentNode{&child});
}

void RenderBuilder::Finish() {
  // Checked before the frame is touched, so that Abandon can still restore the owner after this
  // throws.
  if (!open_elements_.empty()) throw std::logic_error("An element was left open at the end of Render.");
  auto& frame = owner_.frame_;
  // The page still shows the output from before the first render since the last diff.
  if (!frame.diff_pending) {
    std::swap(frame.shown_nodes, frame.nodes);
    frame.diff_pending = true;
    renderer_.AwaitDiff(owner_);
  }
  // An empty tree by now, or a render the page never saw: its memory serves the next render.
  frame.nodes.Clear();
  // If the page shows A and B is rendered, A moves to shown_nodes and B becomes nodes. If C
  // follows before the diff, A stays, B is cleared and C takes its place.
  std::swap(frame.nodes, tree_);
  frame.spare_nodes = std::move(tree_);
  // The last render's handlers go only now that their replacement is complete; after a failed
  // render the kept output still needs them.
  renderer_.UnregisterHandlers(frame.handler_ids);
  frame.handler_ids = std::move(handler_ids_);
  frame.children = std::move(children_);
  for (auto& old : old_children_) {
    // TakeOldChild moved the pointer out of each child it handed over, so those still set are the
    // ones this render did not ask for.
    if (old.Instance) renderer_.Dispose(*old.Instance);
  }
}

// Undoes an incomplete render: only the handlers it registered are removed, while the frame's
// nodes and handler ids stay. Children already acquired and old ones not taken both return to the
// owner, so the next render can match them again, by identity if their order has changed.
void RenderBuilder::Abandon() {
  renderer_.UnregisterHandlers(handler_ids_);
  tree_.Clear();
  owner_.frame_.spare_nodes = std::move(tree_);
  auto& children = owner_.frame_.children;
  children = std::move(children_);
  for (auto& old : old_children_) {
    if (old.Instance) children.push_back(std::move(old));
  }
}

}  // namespace cantivale::platform
