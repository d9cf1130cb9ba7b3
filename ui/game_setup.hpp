// The set-up of one game: mode, player rows, song filters and the winning
// conditions. A value: the game page owns its set-up and replaces it with
// the edited copy its set-up screen reports, so no one else changes it.
//
//   GameSetup next = *setup;
//   next.TargetCards = 12;
//   if (!next.ValidationMessage()) ...   // the players can start
#pragma once

#include "core/game_mode.hpp"
#include "core/value_types.hpp"
#include "ui/player_entry.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cantivale::ui {

struct GameSetup {
  core::GameMode Mode = core::GameMode::Party;
  // In display order; a row is found by its id.
  std::vector<PlayerEntry> Players;
  std::optional<int> YearFrom;
  std::optional<int> YearTo;
  // The selected tag keys.
  std::set<std::string> Tags;
  int TargetCards = 10;
  // The solo mistake limit; 0 means no limit.
  int MaxMistakes = 0;

  // Rows the set-up keeps at least and at most.
  int MinPlayers() const;
  int MaxPlayers() const;

  // The rows with a non-blank name, in list order.
  std::vector<PlayerEntry> ValidPlayers() const;
  int ValidPlayerCount() const;

  // Nothing when the game can start, else why not.
  core::Text ValidationMessage() const;

  // The row with the id, or nullptr.
  PlayerEntry* FindPlayer(std::string_view id);
};

}  // namespace cantivale::ui
