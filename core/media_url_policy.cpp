#include "core/media_url_policy.hpp"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace cantivale::core {
namespace {

// Each begins with a dot: a host must lie below the domain, not be it.
constexpr std::array<std::string_view, 3> kMediaDomains = {".dzcdn.net", ".itunes.apple.com", ".mzstatic.com"};

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool EndsWithIgnoreAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoreAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

bool MediaUrlPolicy::IsAllowedMediaUrl(const Text& url) {
  if (!url) return false;
  auto uri = boost::urls::parse_uri(*url);
  if (!uri || uri->scheme_id() != boost::urls::scheme::https) return false;
  if (uri->has_userinfo() && !uri->encoded_userinfo().empty()) return false;
  auto host = uri->host();
  return std::any_of(kMediaDomains.begin(), kMediaDomains.end(),
                     [&](std::string_view domain) { return EndsWithIgnoreAsciiCase(host, domain); });
}

}  // namespace cantivale::core
