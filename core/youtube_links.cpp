/*
 * Picks a candidate id from the part of the link that its host calls for, then accepts it only if
 * it matches the shared video id pattern. The helpers extract without judging, so that final match
 * is what keeps malformed ids out.
 */
#include "core/youtube_links.hpp"

#include "core/link_patterns.hpp"
#include "core/link_uri.hpp"
#include "core/text.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace cantivale::core {
namespace {

constexpr std::string_view kShortLinkHost = "youtu.be";
constexpr std::array<std::string_view, 4> kWebHosts = {"youtube.com", "www.youtube.com", "m.youtube.com",
                                                       "music.youtube.com"};
constexpr std::array<std::string_view, 3> kVideoPageWords = {"shorts", "embed", "live"};

bool Contains(const auto& values, std::string_view value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

std::string ShortLinkCandidate(boost::urls::url_view uri) {
  std::string_view path = uri.encoded_path();
  auto first = path.find_first_not_of('/');
  // An empty path or one of slashes alone has no candidate; returning here keeps npos out of the
  // subtraction below.
  if (first == std::string_view::npos) return std::string();
  // Outer slashes go, so "/abc/" gives "abc"; an inner slash stays for the id pattern to judge.
  return std::string(path.substr(first, path.find_last_not_of('/') - first + 1));
}

std::optional<std::string> WebLinkCandidate(boost::urls::url_view uri) {
  if (EqualsOrdinalIgnoreCase(uri.encoded_path(), "/watch")) return LinkUri::GetQueryValue(uri, "v");
  auto segments = LinkUri::PathSegments(uri);
  // Needs exactly two segments, the page word and the id, and compares the word case-sensitively,
  // unlike the watch path.
  if (segments.size() == 2 && Contains(kVideoPageWords, segments[0])) return segments[1];
  return std::nullopt;
}

}  // namespace

bool YouTubeLinks::TryGetVideoId(boost::urls::url_view uri, std::string& videoId) {
  // Cleared up front so that both the unknown host and the failed match leave it empty.
  videoId.clear();
  auto host = LinkUri::LowerHost(uri);
  std::optional<std::string> candidate;
  if (host == kShortLinkHost) {
    candidate = ShortLinkCandidate(uri);
  } else if (Contains(kWebHosts, host)) {
    candidate = WebLinkCandidate(uri);
  }
  if (!candidate || !LinkPatterns::Matches(LinkPatterns::YouTubeVideoIdRegex(), *candidate)) return false;
  videoId = std::move(*candidate);
  return true;
}

}  // namespace cantivale::core
