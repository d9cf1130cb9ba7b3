// How the scoreboard and the results find a player's photo: a function from
// the player to the address of the photo, or nothing for initials. The default knows no photos.
//
//   s.PhotoUrlFor = [this](const core::Player& p) { return PhotoUrlOf(p.PhotoFile()); };
#pragma once

#include <functional>

#include "core/player.hpp"
#include "core/value_types.hpp"

namespace cantivale::ui {

using PhotoUrlFunction = std::function<core::Text(const core::Player&)>;

inline core::Text NoPhoto(const core::Player&) { return std::nullopt; }

}  // namespace cantivale::ui
