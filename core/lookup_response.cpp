/*
 * Builds the replies to a link lookup. The factories all go through one helper that adds the
 * schema tag, so each decides only the status, the matches and the message.
 */
#include "core/lookup_response.hpp"

namespace cantivale::core {
namespace {

const List<SongMatch>& NoMatches() {
  static const List<SongMatch> empty = MakeList<SongMatch>();
  return empty;
}

LookupResponse Reply(std::string_view status, const List<SongMatch>& matches, const Text& source,
                     const Text& message) {
  return LookupResponse{std::string(LinkLookupSchema), std::string(status), matches, source, message};
}

}  // namespace

LookupResponse LookupResponse::Unmatched(const Text& source, const Text& message) {
  return Reply(UnmatchedStatus, NoMatches(), source, message);
}

LookupResponse LookupResponse::Failed(const Text& source, const Text& message) {
  return Reply(FailedStatus, NoMatches(), source, message);
}

// The list is passed on unchecked, so an empty one still gets the status "match".
LookupResponse LookupResponse::Matched(const Text& source, const List<SongMatch>& matches) {
  return Reply(MatchedStatus, matches, source, std::nullopt);
}

}  // namespace cantivale::core
