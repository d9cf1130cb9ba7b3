// One page of songs matching a query, with the number of matches over all pages.
#pragma once

#include "core/record.hpp"
#include "core/song_card.hpp"

namespace cantivale::core {

struct SongBatch {
  List<SongCard> Items;
  int Total = 0;
  bool operator==(const SongBatch&) const = default;
};
CANTIVALE_RECORD(SongBatch, (Items, Total))

}  // namespace cantivale::core
