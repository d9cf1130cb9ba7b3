// One catalogued music service: the key the app matches by and the name it shows.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct MusicService {
  Text Key;
  Text Name;
  bool operator==(const MusicService&) const = default;
};
CANTIVALE_RECORD(MusicService, (Key, Name))

}  // namespace cantivale::core
