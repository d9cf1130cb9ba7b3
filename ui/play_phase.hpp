// The play screen's phase: the song is loading, the player places the card,
// or the placement has been judged.
#pragma once

#include "core/record.hpp"

namespace cantivale::ui {

enum class PlayPhase : int { Loading = 0, Placing = 1, Result = 2 };
CANTIVALE_ENUM(PlayPhase, Loading, Placing, Result)

}  // namespace cantivale::ui
