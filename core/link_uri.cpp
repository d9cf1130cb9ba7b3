#include "core/link_uri.hpp"

#include "core/text.hpp"

#include <boost/url/parse.hpp>
#include <boost/url/pct_string_view.hpp>

namespace cantivale::core {
namespace {

constexpr std::string_view kSchemeSeparator = "://";
constexpr std::string_view kHttpsPrefix = "https://";

// The pieces of `text` between `separator`s, empty pieces dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    auto end = text.find(separator);
    auto piece = text.substr(0, end);
    if (!piece.empty()) pieces.push_back(piece);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return pieces;
}

// Query values come from a validated URI, so their escapes are well formed;
// a piece that still fails to decode is returned as written.
std::string PercentDecode(std::string_view value) {
  auto escaped = boost::urls::make_pct_string_view(value);
  return escaped ? escaped->decode() : std::string(value);
}

}  // namespace

std::optional<boost::urls::url> LinkUri::TryCreateWebUri(std::string_view text) {
  std::string candidate(text);
  if (text.find(kSchemeSeparator) == std::string_view::npos) candidate.insert(0, kHttpsPrefix);
  auto parsed = boost::urls::parse_uri(candidate);
  if (!parsed) return std::nullopt;
  auto scheme = parsed->scheme_id();
  if (scheme != boost::urls::scheme::http && scheme != boost::urls::scheme::https) return std::nullopt;
  if (!parsed->has_authority() || parsed->host().find('.') == std::string::npos) return std::nullopt;
  return boost::urls::url(*parsed);
}

std::string LinkUri::LowerHost(boost::urls::url_view uri) { return ToLowerInvariant(uri.host()); }

std::vector<std::string> LinkUri::PathSegments(boost::urls::url_view uri) {
  std::vector<std::string> segments;
  for (auto piece : SplitDroppingEmpty(uri.encoded_path(), '/')) segments.emplace_back(piece);
  return segments;
}

std::optional<std::string> LinkUri::GetQueryValue(boost::urls::url_view uri, std::string_view name) {
  std::string_view query = uri.encoded_query();
  query.remove_prefix(std::min(query.find_first_not_of('?'), query.size()));
  for (auto piece : SplitDroppingEmpty(query, '&')) {
    auto equals = piece.find('=');
    if (equals == std::string_view::npos) continue;
    if (EqualsOrdinalIgnoreCase(piece.substr(0, equals), name)) return PercentDecode(piece.substr(equals + 1));
  }
  return std::nullopt;
}

}  // namespace cantivale::core
