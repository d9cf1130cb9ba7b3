// What a scanned or pasted text points at: a printed card code, a track on one
// of the recognised music services, or anything else.
#pragma once

#include "core/record.hpp"

#include <cstdint>

namespace cantivale::core {

enum class LinkKind : std::int32_t {
  CardCode = 0,
  Spotify = 1,
  YouTube = 2,
  AppleMusic = 3,
  Other = 99,
};
CANTIVALE_ENUM(LinkKind, CardCode, Spotify, YouTube, AppleMusic, Other)

}  // namespace cantivale::core
