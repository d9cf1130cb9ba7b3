// One song of the backend's catalogue.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct Song {
  Guid Id{};
  Text Artist;
  Text Title;
  std::optional<int> Year;
  Text Extra;
  bool operator==(const Song&) const = default;
};
CANTIVALE_RECORD(Song, (Id, Artist, Title, Year, Extra))

}  // namespace cantivale::core
