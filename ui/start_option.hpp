// The start screen's choices. The numbers double as `GameSetup::Mode`
// (1 party game, 2 solo game) and as the start option the hand-over state keeps.
#pragma once

#include "core/record.hpp"

namespace cantivale::ui {

enum class StartOption : int { ScanCards = 0, PartyGame = 1, SoloGame = 2 };
CANTIVALE_ENUM(StartOption, ScanCards, PartyGame, SoloGame)

}  // namespace cantivale::ui
