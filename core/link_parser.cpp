/*
 * Turns a scanned or pasted text into a ParsedLink by trying recognisers in a fixed order. The
 * trimmed text is matched as a Spotify URI first, then read as a web URI and tested for Spotify,
 * YouTube, Apple Music and finally a printed card. On a Spotify or Apple Music host, a missing or
 * malformed id gives kind Other without trying the later recognisers. A track key holds just the
 * service prefix and the id, so a Spotify URI and a web link to the same track share one key.
 */
#include "core/link_parser.hpp"

#include "core/card_link_parser.hpp"
#include "core/errors.hpp"
#include "core/link_patterns.hpp"
#include "core/link_uri.hpp"
#include "core/text.hpp"
#include "core/youtube_links.hpp"

#include <algorithm>
#include <array>

namespace cantivale::core {
namespace {

constexpr std::string_view kSpotifyKeyPrefix = "spotify:";
constexpr std::string_view kYouTubeKeyPrefix = "youtube:";
constexpr std::string_view kAppleMusicKeyPrefix = "applemusic:";
constexpr std::string_view kOtherKeyPrefix = "other:";

constexpr std::array<std::string_view, 2> kSpotifyWebHosts = {"open.spotify.com", "play.spotify.com"};
constexpr std::string_view kSpotifyTrackWord = "track";
constexpr std::string_view kAppleMusicHost = "music.apple.com";
constexpr std::string_view kAppleMusicSongParameter = "i";
constexpr std::string_view kAppleMusicSongWord = "song";

using Segments = std::vector<std::string>;

// The key keeps the whole trimmed text: "ab" becomes "other:ab", and two unrecognised texts share
// a key only when they are identical.
ParsedLink ParseOther(const std::string& raw) {
  return ParsedLink{raw,          LinkKind::Other, std::string(kOtherKeyPrefix) + raw,
                    std::nullopt, std::nullopt,    std::nullopt,
                    std::nullopt, std::nullopt};
}

ParsedLink TrackLink(const std::string& raw, LinkKind kind, std::string_view prefix, Text host,
                     const std::string& track_id) {
  // The initialiser is positional and must follow the member order of ParsedLink; the three absent
  // values are region, edition and card number.
  return ParsedLink{
      raw, kind, std::string(prefix) + track_id, std::move(host), std::nullopt, std::nullopt, std::nullopt, track_id};
}

std::optional<std::string> SpotifyUriTrackId(const std::string& raw) {
  std::smatch match;
  // The whole text must match, case included, so a URI with anything after its 22-character id is
  // not taken here.
  if (!std::regex_match(raw, match, LinkPatterns::SpotifyTrackUriRegex())) return std::nullopt;
  return match[1].str();
}

// Only the first "track" segment counts; the one after it must be a track id.
ParsedLink ParseSpotifyWebLink(const std::string& raw, const std::string& host, const Segments& segments) {
  // Searching for the word, rather than testing the first segment, also accepts paths with a
  // leading part, such as "/intl-de/track/<id>".
  auto track = std::find_if(segments.begin(), segments.end(),
                            [](const std::string& s) { return EqualsOrdinalIgnoreCase(s, kSpotifyTrackWord); });
  if (track == segments.end() || std::next(track) == segments.end()) return ParseOther(raw);
  const auto& id = *std::next(track);
  if (!LinkPatterns::Matches(LinkPatterns::SpotifyTrackIdRegex(), id)) return ParseOther(raw);
  return TrackLink(raw, LinkKind::Spotify, kSpotifyKeyPrefix, host, id);
}

// True for an empty text as well, so the caller has to rule that out itself.
bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The song id of an album link's "i" parameter, else the last segment of a
// ".../song/<id>" or ".../song/<name>/<id>" page. An empty value is no id.
std::optional<std::string> AppleMusicSongId(boost::urls::url_view uri, const Segments& segments) {
  auto id = LinkUri::GetQueryValue(uri, kAppleMusicSongParameter);
  if (id && !id->empty()) return id;
  auto n = segments.size();
  // The indexes below reach back to n - 3, which would wrap around for fewer segments.
  // "/us/song/123" has n = 3 and "song" at n - 2; "/us/song/name/123" has n = 4 and "song" at n -
  // 3.
  if (n < 3) return std::nullopt;
  bool song_page = EqualsOrdinalIgnoreCase(segments[n - 2], kAppleMusicSongWord) ||
                   EqualsOrdinalIgnoreCase(segments[n - 3], kAppleMusicSongWord);
  if (!song_page) return std::nullopt;
  return segments[n - 1];
}

ParsedLink ParseAppleMusicLink(const std::string& raw, const std::string& host, boost::urls::url_view uri,
                               const Segments& segments) {
  auto id = AppleMusicSongId(uri, segments);
  // A non-numeric "i" value ends here as Other even when the path holds a numeric id, because the
  // path is read only if the parameter is missing or empty.
  if (!id || id->empty() || !IsDigits(*id)) return ParseOther(raw);
  return TrackLink(raw, LinkKind::AppleMusic, kAppleMusicKeyPrefix, host, *id);
}

ParsedLink ParseWebLink(const std::string& raw, boost::urls::url_view uri) {
  auto host = LinkUri::LowerHost(uri);
  auto segments = LinkUri::PathSegments(uri);
  if (std::find(kSpotifyWebHosts.begin(), kSpotifyWebHosts.end(), host) != kSpotifyWebHosts.end()) {
    return ParseSpotifyWebLink(raw, host, segments);
  }
  std::string video_id;
  if (YouTubeLinks::TryGetVideoId(uri, video_id))
    return TrackLink(raw, LinkKind::YouTube, kYouTubeKeyPrefix, host, video_id);
  if (host == kAppleMusicHost) return ParseAppleMusicLink(raw, host, uri, segments);
  auto card = CardLinkParser::ParseCardLink(raw, host, segments);
  return card ? std::move(*card) : ParseOther(raw);
}

}  // namespace

ParsedLink LinkParser::Parse(const Text& text) {
  if (!text) throw ArgumentNullException("text");
  auto raw = Trim(*text);
  if (raw.empty()) throw ArgumentException(std::string(EmptyCodeMessage), "text");
  if (auto track_id = SpotifyUriTrackId(raw)) {
    return TrackLink(raw, LinkKind::Spotify, kSpotifyKeyPrefix, std::nullopt, *track_id);
  }
  auto uri = LinkUri::TryCreateWebUri(raw);
  return uri ? ParseWebLink(raw, *uri) : ParseOther(raw);
}

}  // namespace cantivale::core
