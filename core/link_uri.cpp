#include "core/link_uri.hpp"

#include "core/text.hpp"

#include <cctype>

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

// Whether the character is one a browser takes in a path, query or fragment
// although RFC 3986 has no place for it there (a "|" in a share parameter,
// a space, brackets and braces).
bool IsToleratedByBrowsers(char c) {
  static constexpr std::string_view kTolerated = " \"<>[]^`{|}";
  return kTolerated.find(c) != std::string_view::npos;
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Whether a "%" at `pos` does not start an escape of two hexadecimal digits.
bool IsLonePercent(std::string_view text, std::size_t pos) {
  return text[pos] == '%' && (pos + 2 >= text.size() || !IsHexDigit(text[pos + 1]) || !IsHexDigit(text[pos + 2]));
}

// Links copied from music apps or a browser's address bar carry song names in
// their own script (an IRI) and characters browsers tolerate in the path,
// query and fragment: a "|", a space, a lone "%", a second "#". Escaping them
// after the authority lets the URI parser read such a link as a browser does.
// The authority and every other ASCII character, existing escapes included,
// stay as typed.
std::string EscapeAfterAuthority(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  auto rest = text.find_first_of("/?#", text.find(kSchemeSeparator) + kSchemeSeparator.size());
  if (rest == std::string_view::npos) return std::string(text);
  std::string out(text.substr(0, rest));
  bool in_fragment = false;
  for (std::size_t pos = rest; pos < text.size(); ++pos) {
    char c = text[pos];
    auto byte = static_cast<unsigned char>(c);
    bool escape = byte >= 0x80 || IsToleratedByBrowsers(c) || IsLonePercent(text, pos) || (c == '#' && in_fragment);
    in_fragment = in_fragment || c == '#';
    if (escape) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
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
  candidate = EscapeAfterAuthority(candidate);
  auto parsed = boost::urls::parse_uri(candidate);
  if (!parsed) return std::nullopt;
  auto scheme = parsed->scheme_id();
  if (scheme != boost::urls::scheme::http && scheme != boost::urls::scheme::https) return std::nullopt;
  if (!parsed->has_authority() || parsed->host().find('.') == std::string::npos) return std::nullopt;
  // The host rules compare the decoded host: an escape in it could smuggle a
  // "/" or a NUL past them, and no real host is written with one.
  if (parsed->encoded_host().find('%') != std::string_view::npos) return std::nullopt;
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
