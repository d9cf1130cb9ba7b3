// One player row of the game setup: a plain mutable object, shared by
// reference between the game page and the setup screen that edits it.
// A new row gets a fresh id; rows made from saved players take the saved id.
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
  // The same photo as a data URL, for display.
  core::Text PhotoUrl;
};

}  // namespace cantivale::ui
