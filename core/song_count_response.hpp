// The number of catalogue songs that match a query.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct SongCountResponse {
  int Count = 0;
  bool operator==(const SongCountResponse&) const = default;
};
CANTIVALE_RECORD(SongCountResponse, (Count))

}  // namespace cantivale::core
