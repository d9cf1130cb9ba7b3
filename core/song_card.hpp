// One song of a catalogue page as a drawable game card: the link the game
// resolves like a scanned code, and the song's catalogue data.
#pragma once

#include "core/record.hpp"
#include "core/song.hpp"

namespace cantivale::core {

struct SongCard {
  Text Link;
  std::optional<core::Song> Song;
  bool operator==(const SongCard&) const = default;
};
CANTIVALE_RECORD(SongCard, (Link, Song))

}  // namespace cantivale::core
