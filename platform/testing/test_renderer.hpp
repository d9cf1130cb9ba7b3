// Renders a component as the app would, without a browser, for tests: query
// the output with CSS selectors, raise clicks and input on elements, re-render
// with new parameters. Each action runs the loop until nothing is ready to
// run, so awaited handlers and the re-renders after them are done when it
// returns; a failure of that work is rethrown.
//
//   TestRenderer r;
//   r.Services().AddInstance<AppSettings>(settings);       // before the first Render
//   auto& screen = r.Render<StartScreen>({.OnPick = TestCallback<int>(record)});
//   r.Click(r.Find("button.option-row"));
//   EXPECT_EQ(r.Find("h4").TextContent(), "Pick a game");
//
// NavigationManager (a FakeNavigationManager), IScriptRuntime (a
// FakeScriptRuntime) and IClock (a ManualClock: move it with Clock().Advance)
// are registered already; a registration of your own wins.
#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "platform/runtime/event_kind.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_container.hpp"
#include "platform/testing/dom_snapshot.hpp"
#include "platform/testing/fake_navigation_manager.hpp"
#include "platform/testing/fake_script_runtime.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/rendered_element.hpp"

namespace cantivale::platform {

class TestRenderer {
 public:
  TestRenderer();
  TestRenderer(const TestRenderer&) = delete;
  TestRenderer& operator=(const TestRenderer&) = delete;
  ~TestRenderer();

  // Registrations for the component under test; used from the first Render on.
  ServiceCollection& Services();
  // The services as the rendered components get them (the renderer's scope);
  // the first call ends the registrations.
  ServiceProvider& ComponentServices();
  FakeNavigationManager& Navigation() { return *navigation_; }
  FakeScriptRuntime& Scripts() { return *scripts_; }
  ManualClock& Clock() { return *clock_; }
  boost::asio::io_context& Loop() { return loop_; }

  // Renders T as the root with the given parameters; the first call creates it.
  template <class T>
  requires std::derived_from<T, ComponentBase> T& Render(typename detail::ParametersOf<T>::type parameters = {}) {
    T* root = nullptr;
    RunOnLoop([&] { root = &EnsureRenderer().RenderRoot<T>(std::move(parameters)); });
    return *root;
  }

  // Gives the rendered T new parameters and renders again; its state stays.
  template <class T>
  requires std::derived_from<T, ComponentBase> T& SetParametersAndRender(
      typename detail::ParametersOf<T>::type parameters) {
    if (renderer_ == nullptr || dynamic_cast<const T*>(renderer_->Root()) == nullptr) {
      throw std::logic_error("SetParametersAndRender needs a component of that type rendered first.");
    }
    return Render<T>(std::move(parameters));
  }

  // The first component of type T in the rendered tree, in document order,
  // for a test that calls its methods; a parent never reaches its children.
  template <class T>
  requires std::derived_from<T, ComponentBase> T& FindComponent() const {
    for (const ComponentBase* component : Components()) {
      if (const auto* found = dynamic_cast<const T*>(component)) return const_cast<T&>(*found);
    }
    throw std::logic_error("No component of that type is rendered.");
  }

  RenderedElement Find(std::string_view selector) const;
  std::vector<RenderedElement> FindAll(std::string_view selector) const;
  // The whole output as HTML, as the browser host would send it but without
  // the element ids that address its later edits.
  std::string Markup() const;

  // Raise the event on the element and on its ancestors up to one that stops
  // it, as a browser would, then run the loop. std::logic_error when the
  // element has no such handler on its way up, or comes from an earlier render.
  void Click(const RenderedElement& element);
  // Two clicks that both reach the element's handlers before either runs, as
  // a quick double tap does before the page shows what the first changed.
  void ClickTwice(const RenderedElement& element);
  void Input(const RenderedElement& element, std::string value);
  void Change(const RenderedElement& element, std::string value);

  // Runs everything that is ready; rethrows the first failure of that work.
  void RunUntilIdle();

 private:
  Renderer& EnsureRenderer();
  void RunOnLoop(const std::function<void()>& work);
  void Raise(const RenderedElement& element, EventKind kind, std::string value, int times = 1);
  std::shared_ptr<const DomSnapshot> Dom() const;
  // Every rendered component, the root first, in document order.
  std::vector<const ComponentBase*> Components() const;

  boost::asio::io_context loop_;
  std::shared_ptr<FakeNavigationManager> navigation_;
  std::shared_ptr<FakeScriptRuntime> scripts_ = std::make_shared<FakeScriptRuntime>();
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
  ServiceCollection services_;
  std::optional<ServiceProvider> provider_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::exception_ptr> failures_;
  mutable std::shared_ptr<const DomSnapshot> dom_;
};

}  // namespace cantivale::platform
