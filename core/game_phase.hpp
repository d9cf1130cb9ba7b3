// The phase of a game and of its current turn: set-up, waiting for a draw,
// guessing a song, its placement revealed, or finished for good.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

enum class GamePhase { Setup = 0, ReadyToDraw = 1, Guessing = 2, Revealed = 3, Finished = 4 };
CANTIVALE_ENUM(GamePhase, Setup, ReadyToDraw, Guessing, Revealed, Finished)

}  // namespace cantivale::core
