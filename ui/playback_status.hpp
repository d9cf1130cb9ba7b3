// What the now-playing screen shows about playback. Only `Revealed` (the
// song's details are shown) is set and read; toggling it is a copy with the
// flag negated.
#pragma once

#include "core/record.hpp"

#include <cstdint>

namespace cantivale::ui {

struct PlaybackStatus {
  bool IsPlaying = false;
  std::int64_t PositionMs = 0;
  std::int64_t DurationMs = 0;
  bool IsEnded = false;
  bool Revealed = false;

  // Nothing playing, nothing revealed.
  static const PlaybackStatus Default;

  bool operator==(const PlaybackStatus&) const = default;
};
CANTIVALE_RECORD(PlaybackStatus, (IsPlaying, PositionMs, DurationMs, IsEnded, Revealed))

inline const PlaybackStatus PlaybackStatus::Default{};

}  // namespace cantivale::ui
