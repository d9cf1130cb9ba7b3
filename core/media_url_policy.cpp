#include "core/media_url_policy.hpp"

#include <boost/url/grammar/ci_string.hpp>
#include <boost/url/parse.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace cantivale::core {
namespace {

// Each begins with a dot: a host must lie below the domain, not be it.
constexpr std::array<std::string_view, 3> kMediaDomains = {".dzcdn.net", ".itunes.apple.com", ".mzstatic.com"};

// ASCII case only: wider case folding would let look-alike letters stand in.
bool EndsWithIgnoreAsciiCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         boost::urls::grammar::ci_is_equal(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

bool MediaUrlPolicy::IsAllowedMediaUrl(const Text& url) {
  if (!url) return false;
  auto uri = boost::urls::parse_uri(*url);
  if (!uri || uri->scheme_id() != boost::urls::scheme::https) return false;
  if (uri->has_userinfo() && !uri->encoded_userinfo().empty()) return false;
  // An escaped host would be tested decoded: "evil.com%00.dzcdn.net" must not pass.
  if (uri->encoded_host().find('%') != std::string_view::npos) return false;
  auto host = uri->host();
  return std::any_of(kMediaDomains.begin(), kMediaDomains.end(),
                     [&](std::string_view domain) { return EndsWithIgnoreAsciiCase(host, domain); });
}

}  // namespace cantivale::core
