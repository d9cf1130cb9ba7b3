// The addresses of the routed pages, in one place, so that a page can go to
// another without knowing its class. Each page's Route names its own here.
//
//   navigation.NavigateTo(std::string(page_addresses::Home), true);
#pragma once

#include <string_view>

#include "core/game_mode.hpp"

namespace cantivale::app::page_addresses {

// The card page, the app's start page.
inline constexpr std::string_view Card = "/";
// The card page's query parameter that asks for a start view ...
inline constexpr std::string_view InitialViewParameter = "view";
// ... the home address: the card page with its start view asked for ...
inline constexpr std::string_view Home = "/?view=1";
// ... recognised in the current address by the part that names the parameter.
inline constexpr std::string_view HomeMarker = "?view=";

// The game page, one route per mode; the mode segment fills the page's Mode.
inline constexpr std::string_view Game = "/game/{mode}";
inline constexpr std::string_view PartyGame = "/game/party";
inline constexpr std::string_view SoloGame = "/game/solo";
constexpr std::string_view GameOf(core::GameMode mode) { return mode == core::GameMode::Solo ? SoloGame : PartyGame; }

inline constexpr std::string_view Settings = "/settings";

}  // namespace cantivale::app::page_addresses
