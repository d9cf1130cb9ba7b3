/*
 * Answers whether a set-up can start a game and with which rows. Blank rows may stay in the list
 * while it is edited: one shared test filters them out for the list, the count and the validation.
 * Validation then checks the minimum number of players before it looks for equal names.
 */
#include "ui/game_setup.hpp"

#include "core/game_session.hpp"
#include "core/text.hpp"

#include <algorithm>

namespace cantivale::ui {
namespace {

bool IsValid(const PlayerEntry& row) { return !core::IsNullOrWhiteSpace(row.Name); }

// Reads each name without a check, so it must be given rows that passed IsValid. Each name is
// compared with the later ones, trimmed and ignoring case: "Anna" and " anna " are duplicates.
bool HasDuplicateNames(const std::vector<PlayerEntry>& players) {
  std::vector<std::string> names;
  for (const auto& player : players) names.push_back(core::Trim(*player.Name));
  for (auto a = names.begin(); a != names.end(); ++a) {
    if (std::any_of(a + 1, names.end(), [&](const std::string& b) { return core::EqualsOrdinalIgnoreCase(*a, b); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

int GameSetup::MinPlayers() const { return Mode == core::GameMode::Party ? 2 : 1; }

// Asks the game session, so the set-up screen and the game share one limit.
int GameSetup::MaxPlayers() const { return core::GameSession::MostPlayersOf(Mode); }

std::vector<PlayerEntry> GameSetup::ValidPlayers() const {
  std::vector<PlayerEntry> valid;
  std::copy_if(Players.begin(), Players.end(), std::back_inserter(valid), IsValid);
  return valid;
}

int GameSetup::ValidPlayerCount() const {
  return static_cast<int>(std::count_if(Players.begin(), Players.end(), IsValid));
}

core::Text GameSetup::ValidationMessage() const {
  const auto valid = ValidPlayers();
  // Only named rows count: a party with one name and one blank row gets this message.
  if (std::ssize(valid) < MinPlayers()) {
    return Mode == core::GameMode::Party ? "Add at least two players to start a party game."
                                         : "Enter a name to start a solo game.";
  }
  if (HasDuplicateNames(valid)) return "Each player needs a different name.";
  return std::nullopt;
}

// The pointer leads into Players itself, so edits change the set-up; adding or removing rows can
// invalidate it.
PlayerEntry* GameSetup::FindPlayer(std::string_view id) {
  auto found = std::find_if(Players.begin(), Players.end(), [&](const PlayerEntry& row) { return row.Id == id; });
  return found == Players.end() ? nullptr : &*found;
}

}  // namespace cantivale::ui
