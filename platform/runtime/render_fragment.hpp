// A piece of output handed to a component as a parameter (child content, a
// layout's body). An empty fragment renders nothing. The component that holds
// it runs it again in renders of its own, after the author's Render has
// returned, so a fragment can hold no reference to the author's locals: its
// function captures nothing, and what it needs goes in after the function,
// copied into the fragment and handed to it on every run. A lambda that
// captures (by reference or by value) does not compile here.
//
//   k.ChildContent = [](RenderBuilder& c) { c.Text("Start"); };
//   t.ChildContent = RenderFragment([](RenderBuilder& c, const std::string& name) { c.Text(name); }, name);
//
// Content a component writes for a child comes from the component's Content
// (see ComponentBase): it runs with the author (a member function, or a lambda
// taking the author as its second parameter), and a handler lambda inside it
// belongs to the author, so the author re-renders after the handler.
//
//   m.ChildContent = Content(&ScoreboardOverlay::RenderRows);
//   m.ChildContent = Content([](RenderBuilder& c, CardPlayerPage& self, const core::Song& song) {
//     c.Text(song.Title.value_or(""));
//     c.OnClick([&self] { self.dialog_open_ = false; });   // re-renders the page
//   }, song);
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

namespace detail {

// A function that keeps nothing of its own: a lambda without captures, or a
// plain function.
template <class F>
concept CapturesNothing =
    std::is_empty_v<std::decay_t<F>> || std::is_function_v<std::remove_pointer_t<std::decay_t<F>>>;

}  // namespace detail

class RenderFragment {
 public:
  RenderFragment() = default;

  template <class F>
    requires(!std::same_as<std::remove_cvref_t<F>, RenderFragment> && detail::CapturesNothing<F> &&
             std::invocable<const F&, RenderBuilder&>)
  RenderFragment(F content)
      : body_(std::make_shared<const Body>(std::move(content))) {}

  // content(builder, values...) with copies of values kept in the fragment.
  template <class F, class... Values>
    requires(sizeof...(Values) > 0 && detail::CapturesNothing<F> &&
             std::invocable<const F&, RenderBuilder&, const std::decay_t<Values>&...>)
  RenderFragment(F content, Values&&... values)
      : body_(std::make_shared<const Body>(Bind(std::move(content), std::forward<Values>(values)...))) {}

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

  // Content a component wrote: it runs only while the author lives.
  static RenderFragment Authored(Body body, std::weak_ptr<ComponentBase> author) {
    RenderFragment fragment;
    fragment.body_ = std::make_shared<const Body>(std::move(body));
    fragment.author_ = std::move(author);
    fragment.authored_ = true;
    return fragment;
  }

  std::shared_ptr<const Body> body_;
  std::weak_ptr<ComponentBase> author_;
  bool authored_ = false;
};

}  // namespace cantivale::platform
