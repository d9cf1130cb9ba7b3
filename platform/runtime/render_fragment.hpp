// A piece of output handed to a component as a parameter (child content, a
// layout's body). An empty fragment renders nothing. The component that holds
// it runs it again in renders of its own, after the author's Render has
// returned, so a fragment can hold no reference to the author's locals: its
// function captures nothing, and what it needs goes in after the function,
// copied into the fragment and handed to it on every run. A lambda that
// captures (by reference or by value) does not compile here.
//
//   .ChildContent = [](RenderBuilder& c) { c.Text("Start"); }
//   .ChildContent = RenderFragment([](RenderBuilder& c, const std::string& name) { c.Text(name); }, name)
//
// Content a component writes for a child comes from the component's Content
// (see ComponentBase): it runs with the author (a member function, or a lambda
// taking the author as its second parameter), and a handler inside it belongs
// to the author, so the author re-renders after the handler.
//
//   .ChildContent = Content(&ScoreboardOverlay::RenderRows)
//   .ChildContent = Content([](RenderBuilder& c, CardPlayerPage& self, const core::Song& song) {
//     c.Text(song.Title.value_or(""));
//     c.OnClick([](CardPlayerPage& page) { page.dialog_open_ = false; });   // re-renders the page
//   }, song)
//
// Fragments are parameters like any other, so a holder whose fragment
// compares equal to the last one does not render it again. Two fragments are
// equal when they run the same function (a lambda's type is its own) with
// values that compare equal by their own ==; values without == make a fragment
// equal to its copies only. Content a component wrote reads the author's state
// as it runs, so it equals no other fragment, not even a copy: the holder
// renders it again whenever the author passes it.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/runtime/event_callback.hpp"

namespace cantivale::platform {

class ComponentBase;
class RenderBuilder;

namespace detail {

class FragmentBody {
 public:
  virtual ~FragmentBody() = default;
  virtual void Run(RenderBuilder& builder) const = 0;
  // Whether other renders the same output; false for content that reads its author.
  virtual bool Equals(const FragmentBody& other) const = 0;
};

// content(builder, values...) with copies of values.
template <class F, class... Values>
class ValuesFragment final : public FragmentBody {
  static_assert((OwnedValue<Values> && ...),
                "content runs in later renders too: pass owned values (std::string, an id), not a view or a pointer");

 public:
  template <class... V>
  explicit ValuesFragment(F content, V&&... values)
      : content_(std::move(content)), values_(std::forward<V>(values)...) {}

  void Run(RenderBuilder& builder) const override {
    std::apply([&](const Values&... v) { content_(builder, v...); }, values_);
  }

  bool Equals(const FragmentBody& other) const override {
    if (&other == this) return true;
    if (typeid(other) != typeid(*this)) return false;
    return SameValues(values_, static_cast<const ValuesFragment&>(other).values_);
  }

 private:
  F content_;
  std::tuple<Values...> values_;
};

// content(builder, author, values...): reads the author as it runs.
template <class Author, class F, class... Values>
class AuthoredFragment final : public FragmentBody {
  static_assert((OwnedValue<Values> && ...),
                "content runs in later renders too: pass owned values (std::string, an id), not a view or a pointer");

 public:
  template <class... V>
  AuthoredFragment(Author& author, F content, V&&... values)
      : author_(&author), content_(std::move(content)), values_(std::forward<V>(values)...) {}

  void Run(RenderBuilder& builder) const override {
    std::apply(
        [&](const Values&... v) {
          if constexpr (std::is_member_function_pointer_v<F>) {
            std::invoke(content_, *author_, builder, v...);
          } else {
            content_(builder, *author_, v...);
          }
        },
        values_);
  }

  bool Equals(const FragmentBody&) const override { return false; }

 private:
  Author* author_;
  F content_;
  std::tuple<Values...> values_;
};

}  // namespace detail

class RenderFragment {
 public:
  RenderFragment() = default;

  template <class F>
  requires(!std::same_as<std::remove_cvref_t<F>, RenderFragment> && detail::CapturesNothing<F> &&
           std::invocable<const F&, RenderBuilder&>) RenderFragment(F content)
      : body_(std::make_shared<const detail::ValuesFragment<F>>(std::move(content))) {}

  // content(builder, values...) with copies of values kept in the fragment.
  template <class F, class... Values>
  requires(sizeof...(Values) > 0 && detail::CapturesNothing<F> &&
           std::invocable<const F&, RenderBuilder&, const std::decay_t<Values>&...>)
      RenderFragment(F content, Values&&... values)
      : body_(std::make_shared<const detail::ValuesFragment<F, std::decay_t<Values>...>>(
            std::move(content), std::forward<Values>(values)...)) {}

  explicit operator bool() const { return body_ != nullptr; }

  friend bool operator==(const RenderFragment& a, const RenderFragment& b) {
    if (!a.body_ || !b.body_) return a.body_ == b.body_;
    return a.body_->Equals(*b.body_);
  }

 private:
  friend class ComponentBase;
  friend class RenderBuilder;

  // Content a component wrote: it runs only while the author lives.
  template <class Author, class F, class... Values>
  static RenderFragment Authored(Author& author, std::weak_ptr<ComponentBase> alive, F content, Values&&... values) {
    RenderFragment fragment;
    fragment.body_ = std::make_shared<const detail::AuthoredFragment<Author, F, std::decay_t<Values>...>>(
        author, std::move(content), std::forward<Values>(values)...);
    fragment.author_ = std::move(alive);
    fragment.authored_ = true;
    return fragment;
  }

  std::shared_ptr<const detail::FragmentBody> body_;
  std::weak_ptr<ComponentBase> author_;
  bool authored_ = false;
};

}  // namespace cantivale::platform
