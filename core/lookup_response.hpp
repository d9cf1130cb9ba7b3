// The reply to a link lookup: a status, the candidate songs and where the
// answer comes from. Made only by its factories, which set the status.
//
//   LookupResponse::Matched("catalogue", matches);
//   LookupResponse::Unmatched("catalogue", "No song for this link.");
#pragma once

#include "core/link_payload.hpp"
#include "core/record.hpp"
#include "core/song_match.hpp"

#include <string_view>

namespace cantivale::core {

struct LookupResponse {
  static constexpr std::string_view UnmatchedStatus = "unmatched";
  static constexpr std::string_view FailedStatus = "error";
  static constexpr std::string_view MatchedStatus = "match";

  Text Schema;
  Text Status;
  List<SongMatch> Matches;
  Text Source;
  Text Message;  // why there are no matches; absent when there are

  // No matches; the empty list is shared, so equal texts give equal replies.
  static LookupResponse Unmatched(const Text& source, const Text& message);
  static LookupResponse Failed(const Text& source, const Text& message);
  static LookupResponse Matched(const Text& source, const List<SongMatch>& matches);

  bool operator==(const LookupResponse&) const = default;
};
CANTIVALE_RECORD(LookupResponse, (Schema, Status, Matches, Source, Message))

}  // namespace cantivale::core
