// One candidate song of a link lookup, with how well it matches.
#pragma once

#include "core/record.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace cantivale::core {

struct SongMatch {
  Text Artist;
  Text Title;
  std::optional<std::int32_t> Year;
  Text Extra;
  Map<std::string, std::string> Attributes;
  Real Score;
  Map<std::string, std::string> Details;
  bool operator==(const SongMatch&) const = default;
};
CANTIVALE_RECORD(SongMatch, (Artist, Title, Year, Extra, Attributes, Score, Details))

}  // namespace cantivale::core
