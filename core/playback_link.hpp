// A link of a song on one music service; a fallback link stands in for a
// missing direct link of its service.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct PlaybackLink {
  Text ServiceKey;
  Text Url;
  Text TrackId;
  bool IsFallback = false;
  bool operator==(const PlaybackLink&) const = default;
};
CANTIVALE_RECORD(PlaybackLink, (ServiceKey, Url, TrackId, IsFallback))

}  // namespace cantivale::core
