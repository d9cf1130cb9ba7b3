/*
 * Supplies the patterns by which link recognition accepts ids and card parts. They carry no "^" or
 * "$" because Matches uses regex_match, which demands the whole text; a search with the same
 * patterns would also accept longer texts.
 */
#include "core/link_patterns.hpp"

namespace cantivale::core {

// Built once on first use; matching a const std::regex is safe from any thread.
const std::regex& LinkPatterns::SpotifyTrackUriRegex() {
  static const std::regex pattern("spotify:track:([A-Za-z0-9]{22})");
  return pattern;
}

const std::regex& LinkPatterns::SpotifyTrackIdRegex() {
  static const std::regex pattern("[A-Za-z0-9]{22}");
  return pattern;
}

const std::regex& LinkPatterns::CardNumberRegex() {
  // Six digits cap the number at 999999, well within 32 bits. Leading zeros count towards the
  // length, so "0000007" fails.
  static const std::regex pattern("[0-9]{1,6}");
  return pattern;
}

const std::regex& LinkPatterns::CardRegionRegex() {
  static const std::regex pattern("[A-Za-z]{2,12}");
  return pattern;
}

const std::regex& LinkPatterns::CardEditionRegex() {
  static const std::regex pattern("[A-Za-z0-9]{4,16}");
  return pattern;
}

const std::regex& LinkPatterns::YouTubeVideoIdRegex() {
  static const std::regex pattern("[A-Za-z0-9_-]{11}");
  return pattern;
}

bool LinkPatterns::Matches(const std::regex& pattern, std::string_view text) {
  return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace cantivale::core
