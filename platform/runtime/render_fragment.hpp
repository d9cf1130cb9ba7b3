// A piece of output handed to a component as a parameter (child content, a
// layout's body). An empty fragment renders nothing. The component that holds
// it may run it again in a render of its own, after the author's Render has
// returned, so a fragment keeps what it needs itself: the values given after
// the function are copied into the fragment and handed to it on every run.
//
//   k.ChildContent = [](RenderBuilder& c) { c.Text("Start"); };
//   t.ChildContent = RenderFragment([](RenderBuilder& c, const std::string& name) { c.Text(name); }, name);
//
// Content written by a component for a child is made with the component's
// Content(...) (see ComponentBase): it runs with the author, and a handler
// lambda inside it belongs to the author, so the author re-renders after it.
//
//   m.ChildContent = Content([](RenderBuilder& c, CardPlayerPage& self) {
//     c.Text(self.QuitPromptTitle());
//     c.OnClick([&self] { self.dialog_open_ = false; });   // re-renders the page
//   });
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace cantivale::platform {

class ComponentBase;
class RenderBuilder;

class RenderFragment {
 public:
  RenderFragment() = default;

  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, RenderFragment> && std::invocable<const F&, RenderBuilder&>)
  RenderFragment(F content)
      : body_(std::make_shared<const Body>(std::move(content))) {}

  // content(builder, values...) with copies of values kept in the fragment.
  template <class F, class... Values>
    requires(sizeof...(Values) > 0 && std::invocable<const F&, RenderBuilder&, const std::decay_t<Values>&...>)
  RenderFragment(F content, Values&&... values)
      : RenderFragment(Bind(std::move(content), std::forward<Values>(values)...)) {}

  explicit operator bool() const { return body_ != nullptr; }

 private:
  friend class ComponentBase;
  friend class RenderBuilder;

  using Body = std::function<void(RenderBuilder&)>;

  template <class F, class... Values>
  static auto Bind(F content, Values&&... values) {
    return [content = std::move(content), kept = std::tuple<std::decay_t<Values>...>(std::forward<Values>(values)...)](
               RenderBuilder& b) { std::apply([&](const auto&... v) { content(b, v...); }, kept); };
  }

  std::shared_ptr<const Body> body_;
  // Set for content a component wrote (Content); it runs only while the author lives.
  std::weak_ptr<ComponentBase> author_;
  bool authored_ = false;
};

}  // namespace cantivale::platform
