// The editable setup of one game: mode, player rows, song filters and the
// winning conditions. A plain mutable object shared by reference between the
// game page and the setup screen, which edits it in place; it checks no
// values itself beyond whether the players can start.
#pragma once

#include "core/value_types.hpp"
#include "ui/player_entry.hpp"
#include "ui/valid_player_rows.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace cantivale::ui {

struct GameSetup {
  // 1 party game, 2 solo game (the `StartOption` numbers); any value but 1 counts as solo.
  int Mode = 1;
  // One list for the setup's life; rows are added and removed in place.
  std::vector<std::shared_ptr<PlayerEntry>> Players;
  std::optional<int> YearFrom;
  std::optional<int> YearTo;
  // The selected tag keys; one set for the setup's life.
  std::set<std::string> Tags;
  int TargetCards = 10;
  // The solo mistake limit; 0 means no limit.
  int MaxMistakes = 0;

  int MinPlayers() const;
  int MaxPlayers() const;

  // The rows with a non-blank name, in list order; the view follows later
  // edits of the rows and lives no longer than this setup.
  ValidPlayerRows ValidPlayers() const { return ValidPlayerRows(Players); }

  // Nothing when the game can start, else why not.
  core::Text ValidationMessage() const;
};

}  // namespace cantivale::ui
