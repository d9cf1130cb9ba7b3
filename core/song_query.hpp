// The song filter of the game mode: a year range, tag keys and a page.
// Every request for songs goes through `Normalize` (fixed bounds) and
// `ToQueryString` (the query text, without a leading '?').
//
//   SongQuery q{1999, 1980, MakeList<std::string>({" Rock ", "pop"}), -1, 500};
//   q.Normalize();      // 1980..1999, tags pop, rock, page 63, page size 200
//   q.ToQueryString();  // "yearFrom=1980&yearTo=1999&tags=pop%2Crock&page=63&pageSize=200"
#pragma once

#include "core/record.hpp"

#include <string>

namespace cantivale::core {

struct SongQuery {
  std::optional<int> YearFrom;
  std::optional<int> YearTo;
  List<std::string> Tags;
  int Page = 0;
  int PageSize = 0;

  // A new query within bounds: years in order, tags trimmed, lower-cased,
  // 1..60 long, distinct, sorted and at most 30; page 0..63; page size 1..200.
  SongQuery Normalize() const;

  // The query text of the normalised query.
  std::string ToQueryString() const;

  bool operator==(const SongQuery&) const = default;
};
CANTIVALE_RECORD(SongQuery, (YearFrom, YearTo, Tags, Page, PageSize))

}  // namespace cantivale::core
