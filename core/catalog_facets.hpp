// What the song catalogue offers for filtering: its year bounds, its tags
// with their song counts, and the number of songs per decade.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct TagCount {
  Text Key;
  Text Name;
  int Count = 0;
  bool operator==(const TagCount&) const = default;
};
CANTIVALE_RECORD(TagCount, (Key, Name, Count))

// `Decade` is the decade's first year: 1980 stands for 1980 to 1989.
struct DecadeCount {
  int Decade = 0;
  int Count = 0;
  bool operator==(const DecadeCount&) const = default;
};
CANTIVALE_RECORD(DecadeCount, (Decade, Count))

struct CatalogFacets {
  std::optional<int> MinYear;
  std::optional<int> MaxYear;
  int TotalSongs = 0;
  List<TagCount> Tags;
  List<DecadeCount> Decades;
  bool operator==(const CatalogFacets&) const = default;
};
CANTIVALE_RECORD(CatalogFacets, (MinYear, MaxYear, TotalSongs, Tags, Decades))

}  // namespace cantivale::core
