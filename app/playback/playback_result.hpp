// What playing a song came to, as the pages show it: whether the link opened
// or the preview started, the link that was tried (absent for previews and
// when there was none), and a user-visible message (absent on success).
#pragma once

#include <optional>

#include "core/playback_link.hpp"
#include "core/record.hpp"

namespace cantivale::app {

struct PlaybackResult {
  bool Success = false;
  std::optional<core::PlaybackLink> Link;
  core::Text Message;
  bool operator==(const PlaybackResult&) const = default;
};
CANTIVALE_RECORD(PlaybackResult, (Success, Link, Message))

}  // namespace cantivale::app
