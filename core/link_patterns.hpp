// The fixed text patterns of link recognition. Each pattern must match the
// whole text it is applied to; all are case-sensitive and ASCII-only.
//
//   LinkPatterns::Matches(LinkPatterns::CardNumberRegex(), "007")  -> true
#pragma once

#include <regex>
#include <string_view>

namespace cantivale::core {

struct LinkPatterns {
  // "spotify:track:" and a 22-character id, which is the first group.
  static const std::regex& SpotifyTrackUriRegex();
  static const std::regex& SpotifyTrackIdRegex();
  static const std::regex& CardNumberRegex();
  static const std::regex& CardRegionRegex();
  static const std::regex& CardEditionRegex();
  static const std::regex& YouTubeVideoIdRegex();

  // True when the pattern matches the whole text.
  static bool Matches(const std::regex& pattern, std::string_view text);
};

}  // namespace cantivale::core
