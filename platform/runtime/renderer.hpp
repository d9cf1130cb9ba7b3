// The root of a component tree, shared by the browser host and the test
// renderer. It owns the root component and a service scope for the tree,
// renders on the UI loop, gives every element event handler an id, writes the
// tree as HTML and routes events from the browser back to their handlers.
//
//   Renderer renderer(dispatcher.Executor(), provider);
//   renderer.SetRenderListener([&] { PushToBrowser(renderer.ToHtml()); });
//   renderer.RenderRoot<Routes>();                          // on the UI thread
//   co_await renderer.DispatchEventAsync("17", "click", ""); // from the browser
//
// Re-renders that components request (StateHasChanged, finished event
// handlers) are batched: one pass runs once the UI loop gets to it, renders
// the requesting components (parents first) and then, when the output
// changed, calls the listener.
// All methods run on the UI thread, inside the loop.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

#include "platform/async/task_fwd.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/event_kind.hpp"
#include "platform/runtime/render_diff.hpp"
#include "platform/runtime/render_update.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::platform {

class Renderer : private HandlerIdKeeper {
 public:
  Renderer(boost::asio::any_io_executor executor, const ServiceProvider& services);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  // Disposes the whole tree.
  ~Renderer();

  // Creates the root the first time (or when T differs from the current root),
  // gives it its parameters and renders the tree. Returns the live root.
  template <class T>
  requires std::derived_from<T, ComponentBase> T& RenderRoot(typename detail::ParametersOf<T>::type parameters = {}) {
    auto& root = static_cast<T&>(AcquireRoot(typeid(T), &detail::MakeComponent<T>));
    detail::ParameterSetter::Set(root, std::move(parameters));
    RenderRootPass(root);
    return root;
  }

  // The root component, or nullptr before the first RenderRoot.
  const ComponentBase* Root() const { return root_.get(); }
  // The whole tree as HTML for a page, with element ids (see HtmlWriter).
  std::string ToHtml() const;
  // Counts the render passes that changed the output; a pass whose output
  // equals the last one leaves it as it is.
  std::uint64_t RenderVersion() const { return version_; }
  // What the last pass changed: the edits that take a page showing the output
  // of RenderVersion() - 1 to RenderVersion(). For the render listener.
  const RenderUpdate& LastUpdate() const { return last_update_; }

  // Runs the handler with the given id for the named event ("click", "input",
  // "change") with the event's value. An unknown or stale id, or an event the
  // handler is not for, is ignored. The handler's error goes to the error
  // handler, so the next event is handled as usual.
  Task<void> DispatchEventAsync(std::string handler_id, std::string event_name, std::string value);

  // Called on the UI thread after each render pass that changed the output.
  void SetRenderListener(std::function<void()> listener);

  // For a host whose page applies the output later (the browser): handlers
  // that a pass replaces stay callable until AcknowledgeRender says the page
  // shows that pass's output, so an event sent from the older output still
  // reaches its handler instead of being dropped as stale.
  void RetainReplacedHandlersUntilAcknowledged() { retain_replaced_ = true; }
  // The page shows the output of RenderVersion() == version (or newer).
  void AcknowledgeRender(std::uint64_t version);

  // Receives errors that escape the app's code where nobody awaits it: an
  // event handler, a lifecycle method, a re-render, a component's
  // OnInitializedAsync, InvokeAsync work. Cancellations never arrive here.
  // Without a handler they are written to standard error.
  void SetErrorHandler(std::function<void(std::exception_ptr)> handler);

  ServiceProvider& Services() { return scope_.Provider(); }
  const boost::asio::any_io_executor& Executor() const { return executor_; }

 private:
  friend class ComponentBase;
  friend class RenderBuilder;

  struct Handler {
    EventKind kind;
    ElementHandler callback;
    // The version of the pass that replaced it, kept for the page until acknowledged; 0 while current.
    std::uint64_t replaced_in = 0;
  };

  ComponentBase& AcquireRoot(std::type_index type, detail::ComponentFactory make);
  void RenderRootPass(ComponentBase& root);

  // Attaches a new component below parent (nullptr for the root).
  void Attach(ComponentBase& component, const ComponentBase* parent);
  // Runs the lifecycle for a new set of parameters, then renders.
  void UpdateAndRender(ComponentBase& component);
  void Initialize(ComponentBase& component);
  void RenderComponent(ComponentBase& component);
  void Dispose(ComponentBase& component);

  void Enqueue(ComponentBase& component);
  void RunQueuedPass();
  // After-render hooks of the pass, then the listener.
  void FinishPass();

  std::uint64_t RegisterHandler(EventKind kind, ElementHandler handler);
  void UnregisterHandlers(const std::vector<std::uint64_t>& ids);
  bool KeepHandlerId(std::uint64_t fresh_id, std::uint64_t previous_id) override;

  // The component rendered; the next pass's diff compares its output with what the page shows.
  void AwaitDiff(ComponentBase& component);

  void ReportError(std::exception_ptr error) const;

  boost::asio::any_io_executor executor_;
  ServiceScope scope_;
  std::shared_ptr<ComponentBase> root_;
  std::type_index root_type_ = typeid(void);
  // Current handlers and the replaced ones kept for the page.
  std::unordered_map<std::uint64_t, Handler> handlers_;
  // The ids of kept replaced handlers, for AcknowledgeRender; some may be current again or gone.
  std::vector<std::uint64_t> replaced_;
  bool retain_replaced_ = false;
  std::uint64_t next_handler_id_ = 1;
  std::vector<std::weak_ptr<ComponentBase>> queue_;
  bool pass_posted_ = false;
  std::vector<std::shared_ptr<ComponentBase>> rendered_in_pass_;
  std::uint64_t version_ = 0;
  RenderDiff diff_{*this};
  std::vector<std::shared_ptr<ComponentBase>> awaiting_diff_;
  // Kept until the next diff, which still compares against output that names them.
  std::vector<std::shared_ptr<ComponentBase>> disposed_since_diff_;
  RenderUpdate last_update_;
  std::function<void()> listener_;
  std::function<void(std::exception_ptr)> error_handler_;
  // Lets posted passes see that the renderer is gone.
  std::shared_ptr<Renderer*> self_ = std::make_shared<Renderer*>(this);
};

}  // namespace cantivale::platform
