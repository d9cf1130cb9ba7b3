/*
 * Ranks the players and uses that ranking to end a game early, from whatever phase it is in.
 */
#include "core/game_session.hpp"

#include <algorithm>

namespace cantivale::core {

std::vector<std::shared_ptr<Player>> GameSession::GetStandings() const {
  std::vector<std::shared_ptr<Player>> standings = players_;
  // The sort is stable over a copy in seat order, so full ties keep that order and players_ stays
  // unchanged.
  std::ranges::stable_sort(standings, [](const auto& a, const auto& b) {
    if (a->CardCount() != b->CardCount()) return a->CardCount() > b->CardCount();
    return a->Mistakes() < b->Mistakes();
  });
  return standings;
}

void GameSession::Finish() {
  if (phase_ == GamePhase::Finished) return;
  std::shared_ptr<Player> winner;
  if (mode_ == GameMode::Party) {
    auto standings = GetStandings();
    // A lone player wins without standings[1] being read. Card counts of 5 and 5 give no winner,
    // even if the mistakes differ.
    if (standings.size() == 1 || standings[0]->CardCount() > standings[1]->CardCount()) winner = standings[0];
  }
  SetWinner(std::move(winner));
}

}  // namespace cantivale::core
