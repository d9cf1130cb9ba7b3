// The card player page: the card mode and the app's start page. This header
// is the page's route declaration: the router finds the page at Route, and
// BindRoute sets its parameters from the address.
//
//   routes.Add<CardPlayerPage>(CardPlayerPage::Route, &CardPlayerPage::BindRoute);
#pragma once

#include <optional>
#include <string_view>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/route_values.hpp"

namespace cantivale::app {

class CardPlayerPage : public platform::ComponentBase {
 public:
  static constexpr std::string_view Route = "/";
  // The address query parameter that carries InitialView.
  static constexpr std::string_view InitialViewParameter = "view";

  static void BindRoute(CardPlayerPage& page, const platform::RouteValues& values) {
    page.InitialView = values.QueryInt(InitialViewParameter);
  }

  // The start view asked for by the address; only the home address sets it (to 1).
  std::optional<int> InitialView;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::app
