// How a game is played: a party of one or more competing players, or a solo
// player with an optional mistake limit.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

enum class GameMode { Party = 0, Solo = 1 };
CANTIVALE_ENUM(GameMode, Party, Solo)

}  // namespace cantivale::core
