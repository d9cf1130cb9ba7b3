// One player row of the game setup. A new row gets a fresh id; rows made
// from saved players take the saved id. The id finds the row again after
// the set-up has been replaced by an edited copy.
#pragma once

#include "core/guid.hpp"
#include "core/value_types.hpp"

#include <string>

namespace cantivale::ui {

struct PlayerEntry {
  core::Text Id = core::GuidText(core::NewGuid());
  core::Text Name = std::string();
  // File name of the player's photo in the photo folder.
  core::Text PhotoFile;
  // The address at which the web view shows that photo.
  core::Text PhotoUrl;

  bool operator==(const PlayerEntry&) const = default;
};

}  // namespace cantivale::ui
