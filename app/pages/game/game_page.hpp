// The game page: the timeline game of one mode. This header is the page's
// route declaration: one route per mode, PartyRoute and SoloRoute, both
// matching Route, whose mode segment fills Mode.
//
//   routes.Add<GamePage>(GamePage::Route, &GamePage::BindRoute);
//   navigation.NavigateTo(std::string(GamePage::SoloRoute));
#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/route_values.hpp"

namespace cantivale::app {

class GamePage : public platform::ComponentBase {
 public:
  static constexpr std::string_view Route = "/game/{mode}";
  static constexpr std::string_view PartyRoute = "/game/party";
  static constexpr std::string_view SoloRoute = "/game/solo";
  static constexpr std::string_view PartyMode = "party";

  static void BindRoute(GamePage& page, const platform::RouteValues& values) { page.Mode = values.Segment("mode"); }

  // The route's mode word: "solo" (any ASCII case) is the solo game, any other the party game.
  std::string Mode{PartyMode};

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::app
