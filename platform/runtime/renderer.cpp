/*
 * Takes components through their lifecycle in passes and keeps the table that maps handler ids to
 * callbacks. A pass begins in RenderRootPass or in a posted RunQueuedPass, and every component
 * that renders is collected in rendered_in_pass_. FinishPass then diffs the output, raises the
 * version and calls the listener if something changed, and runs the after-render hooks last.
 * Disposed components and replaced handlers outlive their removal for a while, because the diff
 * and the page may still refer to them.
 */
#include "platform/runtime/renderer.hpp"

#include <algorithm>
#include <charconv>
#include <utility>

#include <boost/asio/post.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"
#include "platform/runtime/html_writer.hpp"
#include "platform/runtime/inline_start.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform {

Renderer::Renderer(boost::asio::any_io_executor executor, const ServiceProvider& services)
    : executor_(std::move(executor)), scope_(services.CreateScope()) {}

// Dispose parks the components in disposed_since_diff_, so clearing that list releases them while
// the renderer's other members still exist.
Renderer::~Renderer() {
  if (root_) Dispose(*root_);
  disposed_since_diff_.clear();
}

std::string Renderer::ToHtml() const { return root_ ? HtmlWriter::WritePage(root_->RenderedNodes()) : std::string(); }

void Renderer::SetRenderListener(std::function<void()> listener) { listener_ = std::move(listener); }

void Renderer::SetErrorHandler(std::function<void(std::exception_ptr)> handler) {
  error_handler_ = std::move(handler);
}

void Renderer::ReportError(std::exception_ptr error) const {
  if (IsCancellation(error)) return;
  if (error_handler_) {
    error_handler_(error);
  } else {
    LogUnhandledError(error);
  }
}

// A root of the same type is reused with its state, so a second RenderRoot only brings new
// parameters. A different type disposes the old root before the new one is made.
ComponentBase& Renderer::AcquireRoot(std::type_index type, detail::ComponentFactory make) {
  if (root_ && root_type_ != type) {
    Dispose(*root_);
    root_.reset();
  }
  if (!root_) {
    root_ = make();
    root_type_ = type;
    Attach(*root_, nullptr);
  }
  return *root_;
}

void Renderer::RenderRootPass(ComponentBase& root) {
  try {
    UpdateAndRender(root);
  } catch (...) {
    // Components that rendered before the error would otherwise get their OnAfterRender from a
    // later, unrelated pass.
    rendered_in_pass_.clear();
    throw;
  }
  FinishPass();
}

void Renderer::Attach(ComponentBase& component, const ComponentBase* parent) {
  component.frame_.renderer = this;
  // The root has depth 0 and its direct children 1; RunQueuedPass sorts by this.
  component.frame_.depth = parent == nullptr ? 0 : parent->frame_.depth + 1;
}

// OnParametersSet runs once per parameter set: Initialize takes care of the first, this method of
// later ones. While OnInitializedAsync is pending the call is skipped, since its completion makes
// it with the parameters current by then.
void Renderer::UpdateAndRender(ComponentBase& component) {
  auto& frame = component.frame_;
  // Also a component whose initialisation failed: it never started, so it renders nothing.
  if (frame.disposed) return;
  if (!frame.initialized) {
    frame.initialized = true;
    try {
      Initialize(component);
    } catch (...) {
      // Gone without its Dispose, which would meet the state OnInitialized never set up.
      frame.disposed = true;
      throw;
    }
  } else if (!frame.init_pending) {
    component.OnParametersSet();
  }
  RenderComponent(component);
}

void Renderer::Initialize(ComponentBase& component) {
  component.OnInitialized();
  // The pending task keeps the component alive, as its coroutine refers to it.
  auto on_done = [self = component.shared_from_this()](std::exception_ptr error) {
    auto& frame = self->frame_;
    // A component disposed during the wait gets no further calls, and its error is not reported.
    if (frame.disposed) return;
    frame.init_pending = false;
    try {
      if (error) std::rethrow_exception(error);
      self->OnParametersSet();
    } catch (...) {
      frame.renderer->ReportError(std::current_exception());
    }
    // Requested after a failure too, so the component shows whatever state it reached.
    self->StateHasChanged();
  };
  // True means the task has already finished, so OnParametersSet follows directly; otherwise
  // init_pending holds it back until on_done runs.
  if (detail::StartInline(executor_, component.OnInitializedAsync(), component.Lifetime(), std::move(on_done))) {
    component.OnParametersSet();
  } else {
    component.frame_.init_pending = true;
  }
}

void Renderer::RenderComponent(ComponentBase& component) {
  // Clearing the flag makes RunQueuedPass skip this component if it was also queued on its own.
  // With a parent and child both queued, a parent render that renders the child leaves nothing to
  // do for the child's entry.
  component.frame_.queued = false;
  RenderBuilder builder(*this, component);
  try {
    component.Render(builder);
    builder.Finish();
  } catch (...) {
    builder.Abandon();
    throw;
  }
  rendered_in_pass_.push_back(component.shared_from_this());
}

// Works from the children up, and the flag set first makes a repeated call return at once.
void Renderer::Dispose(ComponentBase& component) {
  auto& frame = component.frame_;
  if (frame.disposed) return;
  frame.disposed = true;
  // Clearing a parent's children below may drop the last other owner, so this reference has to be
  // taken first.
  disposed_since_diff_.push_back(component.shared_from_this());
  for (auto& child : frame.children) Dispose(*child.Instance);
  UnregisterHandlers(frame.handler_ids);
  try {
    component.Dispose();
  } catch (...) {
    ReportError(std::current_exception());
  }
  frame.lifetime.Cancel();
  frame.children.clear();
  frame.handler_ids.clear();
  // Assigning an empty tree frees the arena, whereas Clear would keep its memory for another
  // render.
  frame.nodes = RenderedTree();
  frame.spare_nodes = RenderedTree();
}

// The queued flag allows one entry per component and pass_posted_ one post per batch: three
// components asking before the loop turns give three entries and a single pass. The posted work
// holds only a weak reference to self_, so it does nothing once the renderer is destroyed.
void Renderer::Enqueue(ComponentBase& component) {
  if (component.frame_.queued) return;
  component.frame_.queued = true;
  queue_.push_back(component.weak_from_this());
  if (pass_posted_) return;
  pass_posted_ = true;
  boost::asio::post(executor_, [renderer = std::weak_ptr<Renderer*>(self_)] {
    if (auto alive = renderer.lock()) (*alive)->RunQueuedPass();
  });
}

void Renderer::RunQueuedPass() {
  // Reset before rendering, so that a request made during this pass posts another one.
  pass_posted_ = false;
  std::vector<std::shared_ptr<ComponentBase>> due;
  for (auto& weak : std::exchange(queue_, {})) {
    if (auto component = weak.lock(); component && component->frame_.queued) due.push_back(std::move(component));
  }
  // Parents first: rendering a parent renders its children too.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a->frame_.depth < b->frame_.depth; });
  for (auto& component : due) {
    // Checked again because an earlier render in this loop may have rendered or disposed the
    // component.
    if (!component->frame_.queued || component->frame_.disposed) continue;
    try {
      RenderComponent(*component);
    } catch (...) {
      ReportError(std::current_exception());
    }
  }
  try {
    if (!rendered_in_pass_.empty()) FinishPass();
  } catch (...) {
    ReportError(std::current_exception());
  }
}

void Renderer::AwaitDiff(ComponentBase& component) { awaiting_diff_.push_back(component.shared_from_this()); }

void Renderer::FinishPass() {
  RenderUpdate update;
  if (root_) update = diff_.Run(std::exchange(awaiting_diff_, {}), *root_);
  // Only now may the disposed components go, as the diff has finished with the output that names
  // them.
  disposed_since_diff_.clear();
  // Taken out before the listener and hooks run, so anything they render is collected in a fresh
  // list.
  auto rendered = std::exchange(rendered_in_pass_, {});
  // A pass whose output equals what the page shows (a handler's re-render
  // at its end, after the one at its first wait showed the change) is no new
  // version: nothing to send, apply or acknowledge.
  if (!update.Empty()) {
    ++version_;
    last_update_ = std::move(update);
    if (listener_) listener_();
  }
  for (auto& component : rendered) {
    auto& frame = component->frame_;
    if (frame.disposed) continue;
    bool first = !frame.after_first_render;
    // Set before the hook, so a hook that throws is not told a second time that this is the first
    // render.
    frame.after_first_render = true;
    try {
      component->OnAfterRender(first);
    } catch (...) {
      ReportError(std::current_exception());
    }
  }
}

std::uint64_t Renderer::RegisterHandler(EventKind kind, ElementHandler handler) {
  auto id = next_handler_id_++;
  handlers_.emplace(id, Handler{kind, std::move(handler)});
  return id;
}

void Renderer::UnregisterHandlers(const std::vector<std::uint64_t>& ids) {
  for (auto id : ids) {
    auto handler = handlers_.find(id);
    if (handler == handlers_.end() || handler->second.replaced_in != 0) continue;
    if (retain_replaced_) {
      // The running pass becomes version_ + 1 if it changes the output. At version 4 the handler
      // is marked 5 and stays callable until AcknowledgeRender(5).
      handler->second.replaced_in = version_ + 1;
      replaced_.push_back(id);
    } else {
      handlers_.erase(handler);
    }
  }
}

// Moves a fresh handler under the id the page already has, so the markup need not change: with 17
// in the page and 42 just registered, 17 runs the new callback and 42 disappears. Refused while
// the previous id still belongs to a current handler.
bool Renderer::KeepHandlerId(std::uint64_t fresh_id, std::uint64_t previous_id) {
  auto previous = handlers_.find(previous_id);
  if (previous != handlers_.end() && previous->second.replaced_in == 0) return false;
  auto fresh = handlers_.find(fresh_id);
  if (fresh == handlers_.end()) return false;
  if (previous != handlers_.end()) {
    previous->second = std::move(fresh->second);
    handlers_.erase(fresh);
  } else {
    // A map key can't be changed in place, so the entry is taken out, renamed and put back.
    auto handler = handlers_.extract(fresh);
    handler.key() = previous_id;
    handlers_.insert(std::move(handler));
  }
  return true;
}

void Renderer::AcknowledgeRender(std::uint64_t version) {
  std::erase_if(replaced_, [this, version](std::uint64_t id) {
    auto handler = handlers_.find(id);
    // Ids that KeepHandlerId made current again only leave the list; their handlers stay.
    if (handler == handlers_.end() || handler->second.replaced_in == 0) return true;
    if (handler->second.replaced_in > version) return false;
    handlers_.erase(handler);
    return true;
  });
}

// The strings are taken by value because the coroutine may still be suspended after the caller's
// own are gone.
Task<void> Renderer::DispatchEventAsync(std::string handler_id, std::string event_name, std::string value) {
  std::uint64_t id = 0;
  const char* end = handler_id.data() + handler_id.size();
  auto [stop, error] = std::from_chars(handler_id.data(), end, id);
  auto kind = ParseEventName(event_name);
  // The whole text must be a number, so "17" passes while "17x" and an empty id are ignored.
  if (error != std::errc() || stop != end || !kind) co_return;
  auto found = handlers_.find(id);
  if (found == handlers_.end() || found->second.kind != *kind) co_return;
  // A copy: the handler's re-render replaces the entry.
  auto callback = found->second.callback;
  std::exception_ptr failure;
  try {
    if (const auto* click = std::get_if<EventCallback<>>(&callback)) {
      co_await click->InvokeAsync();
    } else {
      co_await std::get<EventCallback<std::string>>(callback).InvokeAsync(std::move(value));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) ReportError(failure);
}

}  // namespace cantivale::platform
