// Builders for the game screens' tests: timeline cards of given years,
// players holding them, and whole sessions played turn by turn to a state
// (cards, mistakes, turns, a winner) that a screen then shows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_session.hpp"
#include "core/guid.hpp"

namespace cantivale::ui::test_support {

inline core::TimelineCard Card(int year, std::string title = "Song") {
  return {core::NewGuid(), "Artist " + std::to_string(year), std::move(title), year};
}

inline std::shared_ptr<core::Player> PlayerWithYears(std::string name, const std::vector<int>& years) {
  auto player = std::make_shared<core::Player>("id-" + name, name, std::nullopt);
  for (int year : years) player->AddCardSorted(Card(year));
  return player;
}

// A started session over 70 songs of distinct years; Turn plays the current
// player's turn with a right or a wrong placement.
class GameScript {
 public:
  GameScript(core::GameMode mode, const std::vector<std::string>& names, int target, int max_mistakes = 0) {
    std::vector<std::shared_ptr<core::Player>> players;
    for (const auto& name : names)
      players.push_back(std::make_shared<core::Player>("id-" + name, name, std::nullopt));
    game = std::make_shared<core::GameSession>(mode, players, target, max_mistakes);
    std::vector<core::SongCard> songs;
    for (int i = 0; i < 70; ++i) {
      songs.push_back({"card", core::Song{core::NewGuid(), "Artist", "Title", 1950 + (i * 37) % 70, {}}});
    }
    game->EnqueueSongs(songs);
    game->TryStart();
  }

  // Draws, places at the first gap that is right (or wrong), and passes the
  // turn unless the game is over.
  GameScript& Turn(bool correct) {
    game->DrawNext();
    const auto& player = *game->CurrentPlayer();
    std::vector<int> years;
    for (const auto& card : player.Cards()) years.push_back(card.Year);
    const int year = *game->CurrentSong()->Song->Year;
    int gap = 0;
    while (core::GameSession::IsCorrectPlacement(years, year, gap) != correct) ++gap;
    game->Place(gap);
    game->EndTurn();
    return *this;
  }

  const core::Player& Seat(int index) const { return *game->Players()[index]; }

  std::shared_ptr<core::GameSession> game;
};

}  // namespace cantivale::ui::test_support
