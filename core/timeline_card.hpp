// One song on a player's timeline; the placement rule compares its Year.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct TimelineCard {
  Guid SongId{};
  Text Artist;
  Text Title;
  int Year = 0;
  bool operator==(const TimelineCard&) const = default;
};
CANTIVALE_RECORD(TimelineCard, (SongId, Artist, Title, Year))

}  // namespace cantivale::core
