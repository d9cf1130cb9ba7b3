// Decides what a scanned or pasted text points at and builds the canonical key
// the backend looks the song up by: a printed card code, a Spotify track, a
// YouTube video, an Apple Music song, or anything else (kind Other).
//
//   LinkParser::Parse("https://cards.cantivale.app/us/7").Key  -> "card:cards.cantivale.app/us/7"
//   LinkParser::Parse("spotify:track:4uLU6hMCjMI75M1A2tKUQC").Kind  -> LinkKind::Spotify
//
// Only a missing or blank text is an error; everything unrecognised is Other.
#pragma once

#include "core/parsed_link.hpp"
#include "core/value_types.hpp"

#include <string_view>

namespace cantivale::core {

struct LinkParser {
  // The host the project's own song cards are printed with.
  static constexpr std::string_view CardHost = "cards.cantivale.app";
  static constexpr std::string_view EmptyCodeMessage = "The code is empty.";

  // Throws ArgumentNullException for an absent text and ArgumentException
  // (EmptyCodeMessage) for a blank one, both naming "text".
  static ParsedLink Parse(const Text& text);
};

}  // namespace cantivale::core
