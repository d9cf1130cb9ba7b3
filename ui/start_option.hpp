// The start screen's choices; the hand-over state keeps the chosen one. The
// two game options stand for the two game modes.
#pragma once

#include <optional>

#include "core/game_mode.hpp"
#include "core/record.hpp"

namespace cantivale::ui {

enum class StartOption : int { ScanCards = 0, PartyGame = 1, SoloGame = 2 };
CANTIVALE_ENUM(StartOption, ScanCards, PartyGame, SoloGame)

constexpr StartOption StartOptionOf(core::GameMode mode) {
  return mode == core::GameMode::Solo ? StartOption::SoloGame : StartOption::PartyGame;
}

// The game mode of a game option; nothing for scanning cards.
constexpr std::optional<core::GameMode> GameModeOf(StartOption option) {
  switch (option) {
    case StartOption::PartyGame:
      return core::GameMode::Party;
    case StartOption::SoloGame:
      return core::GameMode::Solo;
    default:
      return std::nullopt;
  }
}

}  // namespace cantivale::ui
