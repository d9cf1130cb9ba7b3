// A recognised card code or music link: its kind and the canonical key the
// backend looks the song up by, with the parts it was built from.
#pragma once

#include "core/link_kind.hpp"
#include "core/record.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace cantivale::core {

struct ParsedLink {
  std::string Raw;  // the trimmed input, never empty
  LinkKind Kind = LinkKind::Other;
  std::string Key;
  Text Host;     // lower case; the card host for card codes
  Text Region;   // card codes only, lower case
  Text Edition;  // card codes with an edition segment only, lower case
  std::optional<std::int32_t> CardNumber;
  Text TrackId;  // Spotify track, YouTube video or Apple Music song id
  bool operator==(const ParsedLink&) const = default;
};
CANTIVALE_RECORD(ParsedLink, (Raw, Kind, Key, Host, Region, Edition, CardNumber, TrackId))

}  // namespace cantivale::core
