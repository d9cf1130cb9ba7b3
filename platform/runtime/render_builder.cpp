#include "platform/runtime/render_builder.hpp"

#include <algorithm>
#include <stdexcept>

#include <boost/container_hash/hash.hpp>

#include "platform/runtime/renderer.hpp"

namespace cantivale::platform {

RenderBuilder::RenderBuilder(Renderer& renderer, ComponentBase& owner)
    : renderer_(renderer), owner_(owner), author_(&owner) {
  containers_.push_back(&nodes_);
  for (auto& entry : owner.frame_.children) {
    waiting_[entry.Identity].instances.push_back(std::move(entry.Instance));
  }
  owner.frame_.children.clear();
}

void RenderBuilder::OpenElement(FixedName tag) {
  auto& container = *containers_.back();
  auto& element = std::get<ElementNode>(container.emplace_back(Node{ElementNode{}}).Content);
  element.Tag = tag.View();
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

void RenderBuilder::Append(Node node) { containers_.back()->push_back(std::move(node)); }

void RenderBuilder::Attribute(FixedName name, std::string_view value) {
  auto& attributes = Current().Attributes;
  auto same = std::find_if(attributes.begin(), attributes.end(),
                           [&](const AttributeNode& attribute) { return attribute.Name == name.View(); });
  if (same != attributes.end()) {
    same->Value = value;
  } else {
    attributes.push_back(AttributeNode{name.View(), std::string(value)});
  }
}

void RenderBuilder::SetKey(std::string key) { Current().Key = std::move(key); }

void RenderBuilder::OnClick(EventCallback<> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Click, [callback](std::string) { return callback.InvokeAsync(); });
}

void RenderBuilder::OnInput(EventCallback<std::string> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Input, [callback](std::string value) { return callback.InvokeAsync(std::move(value)); });
}

void RenderBuilder::OnChange(EventCallback<std::string> callback) {
  if (!callback.HasDelegate()) return;
  AddHandler(EventKind::Change, [callback](std::string value) { return callback.InvokeAsync(std::move(value)); });
}

void RenderBuilder::AddHandler(EventKind kind, std::function<Task<void>(std::string)> invoke) {
  auto& element = Current();
  auto id = renderer_.RegisterHandler(kind, std::move(invoke));
  handler_ids_.push_back(id);
  element.Events.push_back(EventBinding{kind, id});
}

void RenderBuilder::StopPropagation(EventKind kind) { Current().StopPropagation |= EventBit(kind); }

void RenderBuilder::PreventDefault(EventKind kind) { Current().PreventDefault |= EventBit(kind); }

void RenderBuilder::Text(std::string_view text) { Append(Node{TextNode{std::string(text)}}); }

void RenderBuilder::Markup(FixedMarkup markup) { Append(Node{MarkupNode{markup.View(), nullptr}}); }

void RenderBuilder::Markup(const BuiltMarkup& markup) { Append(Node{MarkupNode{markup.View(), markup.Shared()}}); }

void RenderBuilder::Fragment(const RenderFragment& fragment, CallSite site) {
  if (!fragment) return;
  std::shared_ptr<ComponentBase> author = fragment.author_.lock();
  if (fragment.authored_ && (!author || author->frame_.disposed)) return;
  auto outer_scope = scope_;
  auto* outer_author = author_;
  boost::hash_combine(scope_, site.Id());
  if (author) author_ = author.get();
  (*fragment.body_)(*this);
  scope_ = outer_scope;
  author_ = outer_author;
}

ComponentBase& RenderBuilder::AcquireChild(CallSite site, std::type_index type, std::string key,
                                           detail::ComponentFactory make) {
  detail::ChildIdentity identity{scope_, site.Id(), type, std::move(key)};
  std::shared_ptr<ComponentBase> instance;
  if (auto it = waiting_.find(identity); it != waiting_.end() && it->second.next < it->second.instances.size()) {
    instance = std::move(it->second.instances[it->second.next++]);
  } else {
    instance = make();
    renderer_.Attach(*instance, &owner_);
  }
  children_.push_back(detail::ChildEntry{std::move(identity), instance});
  return *instance;
}

void RenderBuilder::PlaceChild(ComponentBase& child) {
  // A child's failure is its own: it keeps its last output and the parent renders on.
  try {
    renderer_.UpdateAndRender(child);
  } catch (...) {
    renderer_.ReportError(std::current_exception());
  }
  Append(Node{ComponentNode{&child}});
}

void RenderBuilder::Finish() {
  if (!open_elements_.empty()) throw std::logic_error("An element was left open at the end of Render.");
  auto& frame = owner_.frame_;
  // The page still shows the output from before the first render since the last diff.
  if (!frame.diff_pending) {
    frame.shown_nodes = std::move(frame.nodes);
    frame.diff_pending = true;
    renderer_.AwaitDiff(owner_);
  }
  frame.nodes = std::move(nodes_);
  renderer_.UnregisterHandlers(frame.handler_ids);
  frame.handler_ids = std::move(handler_ids_);
  frame.children = std::move(children_);
  for (auto& [identity, waiting] : waiting_) {
    for (auto i = waiting.next; i < waiting.instances.size(); ++i) renderer_.Dispose(*waiting.instances[i]);
  }
}

void RenderBuilder::Abandon() {
  renderer_.UnregisterHandlers(handler_ids_);
  auto& children = owner_.frame_.children;
  children = std::move(children_);
  for (auto& [identity, waiting] : waiting_) {
    for (auto i = waiting.next; i < waiting.instances.size(); ++i) {
      children.push_back(detail::ChildEntry{identity, std::move(waiting.instances[i])});
    }
  }
}

}  // namespace cantivale::platform
