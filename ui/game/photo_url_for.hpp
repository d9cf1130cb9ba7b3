// How the scoreboard and the results find a player's photo: called as a
// function from the player to the address of the photo, or nothing for
// initials. It holds the addresses by player id, so it is a value: equal when
// it knows the same photos. The default knows no photos.
//
//   PhotoUrlFunction photos;
//   for (const auto& player : game->Players()) photos.Add(player->Id(), PhotoUrl(player->PhotoFile()));
//   b.Component<ScoreboardOverlay>({.Game = game, .PhotoUrlFor = std::move(photos)});
#pragma once

#include <map>
#include <string>

#include "core/player.hpp"
#include "core/value_types.hpp"

namespace cantivale::ui {

class PhotoUrlFunction {
 public:
  // Nothing: the player shows initials.
  void Add(std::string player_id, core::Text url) {
    if (url) urls_.insert_or_assign(std::move(player_id), std::move(*url));
  }

  core::Text operator()(const core::Player& player) const {
    auto found = urls_.find(player.Id());
    if (found == urls_.end()) return std::nullopt;
    return found->second;
  }

  bool operator==(const PhotoUrlFunction&) const = default;

 private:
  std::map<std::string, std::string> urls_;
};

}  // namespace cantivale::ui
