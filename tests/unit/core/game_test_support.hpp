// Builders for game-session tests: songs with distinct ids and given years,
// and seats of named players.
#pragma once

#include "core/game_session.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cantivale::core::test_support {

class GameBuilder {
 public:
  // One card per year, each with a new song id; an absent year gives a song without one.
  std::vector<SongCard> Songs(const std::vector<std::optional<int>>& years) {
    std::vector<SongCard> cards;
    for (auto year : years) {
      Guid id{};
      id.data[0] = static_cast<std::uint8_t>(++next_id_);
      id.data[1] = static_cast<std::uint8_t>(next_id_ >> 8);
      cards.push_back({"card-" + std::to_string(next_id_), Song{id, "Artist", "Title", year, {}}});
    }
    return cards;
  }

  // `count` players named P0, P1, ... in seat order.
  static std::vector<std::shared_ptr<Player>> Seats(int count) {
    std::vector<std::shared_ptr<Player>> players;
    for (int i = 0; i < count; ++i) {
      players.push_back(std::make_shared<Player>("id" + std::to_string(i), "P" + std::to_string(i), std::nullopt));
    }
    return players;
  }

 private:
  int next_id_ = 0;
};

}  // namespace cantivale::core::test_support
