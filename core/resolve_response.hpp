// The server's reply about a code's resolution: its state and, once ready,
// the song with the link for the requested service and every known link.
#pragma once

#include "core/playback_link.hpp"
#include "core/record.hpp"
#include "core/song.hpp"

namespace cantivale::core {

enum class ResolveStatus : int { Ready = 0, Pending = 1, Failed = 2 };
CANTIVALE_ENUM(ResolveStatus, Ready, Pending, Failed)

struct ResolveResponse {
  ResolveStatus Status = ResolveStatus::Ready;
  Text NormalizedKey;
  std::optional<core::Song> Song;
  std::optional<PlaybackLink> Link;
  List<PlaybackLink> Links;
  Text Message;
  bool ServerFlag = false;
  bool operator==(const ResolveResponse&) const = default;
};
CANTIVALE_RECORD(ResolveResponse, (Status, NormalizedKey, Song, Link, Links, Message, ServerFlag))

}  // namespace cantivale::core
