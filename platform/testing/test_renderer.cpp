/*
 * Hosts a component tree on a loop of its own, with fake services and a renderer that is built on
 * first need. Events and other work go onto the loop, which is then drained; reported errors
 * collect in failures_, and the first is rethrown to the test. Queries read a snapshot cached per
 * render version, and events are accepted only for elements of the current version.
 */
#include "platform/testing/test_renderer.hpp"

#include <boost/asio/post.hpp>

#include "platform/async/spawn.hpp"
#include "platform/runtime/html_writer.hpp"

namespace cantivale::platform {

TestRenderer::TestRenderer() : navigation_(std::make_shared<FakeNavigationManager>(loop_.get_executor())) {
  // Registering one object under both its interface and its fake type lets components and the test
  // work on the same state.
  services_.AddInstance<NavigationManager>(navigation_);
  services_.AddInstance<FakeNavigationManager>(navigation_);
  services_.AddInstance<IScriptRuntime>(scripts_);
  services_.AddInstance<FakeScriptRuntime>(scripts_);
  services_.AddInstance<IClock>(clock_);
  services_.AddInstance<ManualClock>(clock_);
}

TestRenderer::~TestRenderer() = default;

ServiceCollection& TestRenderer::Services() {
  // The provider is built from the collection just once, so a later registration would not reach
  // it.
  if (provider_) throw std::logic_error("Register services before the first Render.");
  return services_;
}

ServiceProvider& TestRenderer::ComponentServices() { return EnsureRenderer().Services(); }

Renderer& TestRenderer::EnsureRenderer() {
  if (!renderer_) {
    provider_.emplace(services_.Build());
    renderer_ = std::make_unique<Renderer>(loop_.get_executor(), *provider_);
    renderer_->SetErrorHandler([this](std::exception_ptr error) { failures_.push_back(error); });
  }
  return *renderer_;
}

void TestRenderer::RunOnLoop(const std::function<void()>& work) {
  boost::asio::post(loop_, [this, &work] {
    try {
      work();
    } catch (...) {
      // Kept for RunUntilIdle to rethrow; an exception leaving the handler would come out of poll
      // and cut the drain short.
      failures_.push_back(std::current_exception());
    }
  });
  RunUntilIdle();
}

void TestRenderer::RunUntilIdle() {
  loop_.restart();
  while (loop_.poll() > 0) {
  }
  if (!failures_.empty()) {
    auto first = failures_.front();
    // Cleared before the rethrow, so the remaining errors do not surface in a later, unrelated
    // run.
    failures_.clear();
    std::rethrow_exception(first);
  }
}

std::shared_ptr<const DomSnapshot> TestRenderer::Dom() const {
  if (renderer_ == nullptr || renderer_->Root() == nullptr) throw std::logic_error("Render a component first.");
  // Finds between two renders share one snapshot; a new render version forces a fresh capture.
  if (!dom_ || dom_->Version != renderer_->RenderVersion()) {
    dom_ = DomSnapshot::Capture(renderer_->Root()->RenderedNodes(), renderer_->RenderVersion());
  }
  return dom_;
}

namespace {

// Descends through elements without listing them and adds a component before those it rendered, so
// parents precede their descendants.
void AddComponents(const NodeList& nodes, std::vector<const ComponentBase*>& found) {
  for (const auto& node : nodes) {
    if (const auto* element = std::get_if<ElementNode>(&node.Content)) {
      AddComponents(element->Children, found);
    } else if (const auto* child = std::get_if<ComponentNode>(&node.Content)) {
      found.push_back(child->Instance);
      AddComponents(child->Instance->RenderedNodes(), found);
    }
  }
}

}  // namespace

std::vector<const ComponentBase*> TestRenderer::Components() const {
  std::vector<const ComponentBase*> found;
  if (renderer_ == nullptr || renderer_->Root() == nullptr) return found;
  found.push_back(renderer_->Root());
  AddComponents(renderer_->Root()->RenderedNodes(), found);
  return found;
}

RenderedElement TestRenderer::Find(std::string_view selector) const {
  // Index 0 is the top of the snapshot, so the search covers everything below it.
  return RenderedElement(Dom(), 0).Find(selector);
}

std::vector<RenderedElement> TestRenderer::FindAll(std::string_view selector) const {
  return RenderedElement(Dom(), 0).FindAll(selector);
}

std::string TestRenderer::Markup() const {
  return renderer_ && renderer_->Root() ? HtmlWriter::Write(renderer_->Root()->RenderedNodes()) : std::string();
}

void TestRenderer::Click(const RenderedElement& element) { Raise(element, EventKind::Click, {}); }

void TestRenderer::ClickTwice(const RenderedElement& element) { Raise(element, EventKind::Click, {}, 2); }

void TestRenderer::Input(const RenderedElement& element, std::string value) {
  Raise(element, EventKind::Input, std::move(value));
}

void TestRenderer::Change(const RenderedElement& element, std::string value) {
  Raise(element, EventKind::Change, std::move(value));
}

// Collects handler ids from the element upwards, then dispatches them innermost first. With
// handler 7 on a button and 3 on the div around it, a click dispatches 7, 3 and ClickTwice
// dispatches 7, 3, 7, 3. The ids are gathered once, so the second click uses the same ones even if
// the first causes a render.
void TestRenderer::Raise(const RenderedElement& element, EventKind kind, std::string value, int times) {
  const auto& dom = element.Dom();
  if (renderer_ == nullptr || dom.Version != renderer_->RenderVersion()) {
    throw std::logic_error("The element comes from an earlier render; find it again.");
  }
  std::vector<std::uint64_t> handler_ids;
  for (int index = element.Index(); index > 0; index = dom.Nodes[static_cast<std::size_t>(index)].Parent) {
    const auto& node = dom.Nodes[static_cast<std::size_t>(index)];
    for (const auto& binding : node.Events) {
      if (binding.Kind == kind) handler_ids.push_back(binding.HandlerId);
    }
    // Checked after the node's own bindings are added: stopping propagation cuts off its
    // ancestors, not the node itself.
    if ((node.StopPropagation & EventBit(kind)) != 0) break;
  }
  if (handler_ids.empty()) {
    throw std::logic_error("No " + std::string(EventName(kind)) + " handler on <" + element.TagName() +
                           "> or on its way up.");
  }
  for (int time = 0; time < times; ++time) {
    for (auto id : handler_ids) {
      Spawn(loop_.get_executor(),
            renderer_->DispatchEventAsync(std::to_string(id), std::string(EventName(kind)), value),
            [this](std::exception_ptr error) { failures_.push_back(error); });
    }
  }
  RunUntilIdle();
}

}  // namespace cantivale::platform
