// A player the game mode remembers between runs: the player row's id, the
// name, and the file name of the player's photo in the store's photo folder.
#pragma once

#include <string>

#include "core/record.hpp"

namespace cantivale::app {

struct SavedPlayer {
  std::string Id;
  std::string Name;
  core::Text PhotoFile;
  bool operator==(const SavedPlayer&) const = default;
};
CANTIVALE_RECORD(SavedPlayer, (Id, Name, PhotoFile))

}  // namespace cantivale::app
