#include "ui/game_setup.hpp"

#include "core/text.hpp"

#include <algorithm>

namespace cantivale::ui {
namespace {

bool IsParty(int mode) { return mode == 1; }

bool HasDuplicateNames(const ValidPlayerRows& players) {
  std::vector<std::string> names;
  for (const auto& player : players) names.push_back(core::Trim(*player->Name));
  for (auto a = names.begin(); a != names.end(); ++a) {
    if (std::any_of(a + 1, names.end(), [&](const std::string& b) { return core::EqualsOrdinalIgnoreCase(*a, b); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

int GameSetup::MinPlayers() const { return IsParty(Mode) ? 2 : 1; }

int GameSetup::MaxPlayers() const { return IsParty(Mode) ? 10 : 1; }

core::Text GameSetup::ValidationMessage() const {
  const ValidPlayerRows valid = ValidPlayers();
  if (std::ssize(valid) < MinPlayers()) {
    return IsParty(Mode) ? "Add at least two players to start a party game." : "Enter a name to start a solo game.";
  }
  if (HasDuplicateNames(valid)) return "Each player needs a different name.";
  return std::nullopt;
}

}  // namespace cantivale::ui
