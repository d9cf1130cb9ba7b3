// Builds one component's render tree. Render(RenderBuilder&) calls it in
// document order:
//
//   b.OpenElement("div");
//   b.Attribute("class", "panel");
//   b.StopPropagation(EventKind::Click);
//   b.Text(song.Title);                       // escaped when written
//   b.Component<StartScreen>({.Service = SelectedService(),
//                             .OnPick = Callback(&CardPlayerPage::PickStartOption)});
//   for (auto& p : players) b.Component<PlayerRow>(p.Id, {.Player = p});
//   b.Fragment(ChildContent);
//   b.Component<kit::Paper>({.ChildContent = Content([](RenderBuilder& c, ScoreBoard& self) {
//                              c.OpenElement("button");
//                              c.OnClick([](ScoreBoard& board) { board.expanded_ = !board.expanded_; });
//                              c.CloseElement();
//                            })});
//   b.CloseElement();
//
// Child components are kept across renders by call site (file, line and
// column, taken by the compiler), type and key; unkeyed children of one call
// site by their order. A helper function that renders components takes its
// caller's CallSite and passes it on (see call_site.hpp). A child whose parameters compare equal to the last
// ones keeps its output without rendering again, unless its own state asked
// for a render. Components that a render no longer produces are disposed.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/component_frame.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/event_kind.hpp"
#include "platform/runtime/fixed_text.hpp"
#include "platform/runtime/render_fragment.hpp"
#include "platform/runtime/render_tree.hpp"
#include "platform/runtime/rendered_tree.hpp"

namespace cantivale::platform {

class Renderer;

class RenderBuilder {
 public:
  RenderBuilder(const RenderBuilder&) = delete;
  RenderBuilder& operator=(const RenderBuilder&) = delete;

  void OpenElement(FixedName tag);
  void CloseElement();

  // On the element opened last; replaces the value of an attribute of that name.
  void Attribute(FixedName name, std::string_view value);
  // Present (with an empty value) when true, absent when false.
  template <std::same_as<bool> B>
  void Attribute(FixedName name, B present) {
    if (present) Attribute(name, std::string_view());
  }
  template <std::integral I>
  requires(!std::same_as<I, bool>) void Attribute(FixedName name, I number) {
    Attribute(name, std::string_view(std::to_string(number)));
  }
  void SetKey(std::string key);

  // Element event handlers; an unset callback adds none. Besides a callback,
  // a handler is what ComponentBase::Callback takes: a member function of the
  // component whose code writes it, or a lambda that captures nothing and
  // takes that component first, with values copied in. That component is the
  // one being rendered, or inside content a component made with Content(...),
  // that content's author; it re-renders after the handler.
  //
  //   b.OnClick(&ScanPromptScreen::ScanAsync);
  //   b.OnClick(&GameSetupScreen::ToggleTag, key);
  //   b.OnInput([](PlayerRow& self, std::string text) { self.Name = std::move(text); });
  void OnClick(EventCallback<> callback);
  void OnInput(EventCallback<std::string> callback);
  void OnChange(EventCallback<std::string> callback);
  template <class F, class... Values>
  requires detail::ComponentHandler<F>
  void OnClick(F handler, Values&&... values) { OnClick(Bind(std::move(handler), std::forward<Values>(values)...)); }
  template <class F, class... Values>
  requires detail::ComponentHandler<F>
  void OnInput(F handler, Values&&... values) { OnInput(Bind(std::move(handler), std::forward<Values>(values)...)); }
  template <class F, class... Values>
  requires detail::ComponentHandler<F>
  void OnChange(F handler, Values&&... values) {
    OnChange(Bind(std::move(handler), std::forward<Values>(values)...));
  }
  // The event does not bubble past this element / its default action is prevented.
  void StopPropagation(EventKind kind);
  void PreventDefault(EventKind kind);

  void Text(std::string_view text);
  void Markup(FixedMarkup markup);
  void Markup(const BuiltMarkup& markup);

  // Renders fragment in its own scope, so its call sites never meet those of
  // the surrounding render. An empty fragment renders nothing, and so does
  // content whose author is gone.
  void Fragment(const RenderFragment& fragment, CallSite site = {});

  // Renders a child component with its parameters: one value, passed whole.
  template <class T>
  requires std::derived_from<T, ComponentBase>
  void Component(typename detail::ParametersOf<T>::type parameters = {}, CallSite site = {}) {
    Component<T>(std::string(), std::move(parameters), site);
  }
  template <class T>
  requires std::derived_from<T, ComponentBase>
  void Component(std::string key, typename detail::ParametersOf<T>::type parameters, CallSite site = {}) {
    auto [instance, created] = AcquireChild(site, typeid(T), std::move(key), &detail::MakeComponent<T>);
    const bool changed = detail::ParameterSetter::Set(static_cast<T&>(instance), std::move(parameters));
    PlaceChild(instance, created || changed);
  }

 private:
  friend class Renderer;

  // Where the old children of one identity are in old_children_, in old order.
  struct WaitingChildren {
    std::vector<std::size_t> indices;
    std::size_t next = 0;
  };

  RenderBuilder(Renderer& renderer, ComponentBase& owner);

  ElementNode& Current();
  template <class T>
  void Append(T node) {
    containers_.back()->emplace_back(std::in_place_type<T>, std::move(node));
  }
  // A copy of text in the tree's memory.
  std::string_view Keep(std::string_view text);
  void AddHandler(EventKind kind, ElementHandler handler);
  // The child of that identity from the last render, or a new one (second: true).
  std::pair<ComponentBase&, bool> AcquireChild(CallSite site, std::type_index type, std::string key,
                                               detail::ComponentFactory make);
  std::shared_ptr<ComponentBase> TakeOldChild(const detail::ChildIdentity& identity);
  // Renders the child unless its parameters kept their values and nothing
  // else asks for a render; its output goes in its place either way.
  void PlaceChild(ComponentBase& child, bool parameters_changed);
  template <class F, class... Values>
  auto Bind(F handler, Values&&... values) {
    using Self = std::remove_const_t<detail::HandlerSelf<F>>;
    static_assert(std::derived_from<Self, ComponentBase>, "a handler takes its component first");
    auto* self = dynamic_cast<Self*>(author_);
    if (self == nullptr) throw std::logic_error("A handler takes the component whose code writes it.");
    using Result = detail::HandlerCallback<F, std::decay_t<Values>...>;
    return Result::Bind(author_->SelfForCallbacks(), *self, std::move(handler),
                        std::decay_t<Values>(std::forward<Values>(values))...);
  }

  // The render's results, taken by the renderer once Render has returned.
  void Finish();
  // Puts every child back into the owner after a failed render.
  void Abandon();

  Renderer& renderer_;
  ComponentBase& owner_;
  // Whom element handler lambdas bind to: the owner, or the author of the content running now.
  ComponentBase* author_;
  // Built in the memory of the owner's spare tree.
  RenderedTree tree_;
  std::pmr::memory_resource* memory_;
  // Nesting deeper than this is rare; only then do these stacks allocate.
  boost::container::small_vector<NodeList*, 16> containers_;
  boost::container::small_vector<ElementNode*, 16> open_elements_;
  std::uint64_t scope_ = 0;
  // The children of the last render; a child taken again leaves a null instance.
  std::vector<detail::ChildEntry> old_children_;
  // Children are mostly called again in the same order: the next old child is
  // tried first; after the first miss the rest are found by identity.
  std::size_t next_old_ = 0;
  bool by_identity_ = false;
  std::unordered_map<detail::ChildIdentity, WaitingChildren, detail::ChildIdentityHash> waiting_;
  std::vector<detail::ChildEntry> children_;
  std::vector<std::uint64_t> handler_ids_;
};

}  // namespace cantivale::platform
