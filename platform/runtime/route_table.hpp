// The app's routable pages with their address templates, registered in one
// place. The first route (in registration order) that matches an address
// gives the page; its binding makes the page's parameters from the route and
// query values. A page keeps its instance while only the query changes;
// another route, or other {name} segment values, give a new instance (the old
// one is disposed).
//
//   auto routes = std::make_shared<RouteTable>();
//   routes->Add<CardPlayerPage>("/", [](const RouteValues& v) -> CardPlayerPage::Parameters {
//     return {.InitialView = v.QueryInt("view")};
//   });
//   routes->Add<GamePage>("/game/{mode}", &GamePage::BindRoute);
//   routes->Add<SettingsPage>("/settings");
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/render_fragment.hpp"
#include "platform/runtime/route_template.hpp"
#include "platform/runtime/route_values.hpp"

namespace cantivale::platform {

class RouteTable {
 public:
  template <class TPage, class Bind>
  requires std::derived_from<TPage, ComponentBase> &&
      std::is_invocable_r_v<typename detail::ParametersOf<TPage>::type, Bind&, const RouteValues&>
          RouteTable& Add(std::string_view route_template, Bind bind) {
    routes_.push_back(Route{RouteTemplate(route_template),
                            [bind](RenderBuilder& b, const RouteValues& values, std::string page_key) {
                              b.Component<TPage>(std::move(page_key), bind(values));
                            }});
    return *this;
  }

  template <class TPage>
  requires std::derived_from<TPage, ComponentBase> RouteTable& Add(std::string_view route_template) {
    return Add<TPage>(route_template,
                      [](const RouteValues&) { return typename detail::ParametersOf<TPage>::type{}; });
  }

  // What renders the page for an address relative to the app's base (path,
  // query); empty when no route matches.
  RenderFragment Resolve(std::string_view relative) const;

 private:
  // Renders the page keyed by PageKey, so that the key decides its identity.
  using PageRenderer = std::function<void(RenderBuilder&, const RouteValues&, std::string)>;

  struct Route {
    RouteTemplate Template;
    PageRenderer RenderPage;
  };

  // The route's position and its {name} segment values, each length-prefixed
  // so that no two different sets of values give one key.
  static std::string PageKey(std::size_t route, const RouteValues::Pairs& segments);

  std::vector<Route> routes_;
};

}  // namespace cantivale::platform
