// The outcome of one placement: who placed which card into which gap, and
// whether the gap was right. The player is held by reference, so two results
// are equal only for the same player object.
#pragma once

#include "core/player.hpp"
#include "core/record.hpp"
#include "core/timeline_card.hpp"

#include <memory>

namespace cantivale::core {

struct PlacementResult {
  std::shared_ptr<core::Player> Player;
  TimelineCard Card;
  int Position = 0;
  bool Correct = false;
  bool operator==(const PlacementResult&) const = default;
};
CANTIVALE_RECORD(PlacementResult, (Player, Card, Position, Correct))

}  // namespace cantivale::core
