// The URI helpers that link recognition shares: turning a typed text into a
// web URI, and reading its host, path segments and query parameters the way
// the link rules compare them.
#pragma once

#include <boost/url/url.hpp>
#include <boost/url/url_view.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cantivale::core {

struct LinkUri {
  // The text as an absolute http(s) URI whose host has a dot and no escape;
  // "https://" is put in front of a text without "://". Nothing when that fails.
  static std::optional<boost::urls::url> TryCreateWebUri(std::string_view text);

  // The host in invariant lower case.
  static std::string LowerHost(boost::urls::url_view uri);

  // The path split at "/" with empty pieces dropped, still percent-encoded.
  static std::vector<std::string> PathSegments(boost::urls::url_view uri);

  // The percent-decoded value of the first query parameter whose name equals
  // `name` ignoring case; a piece without "=" never matches.
  static std::optional<std::string> GetQueryValue(boost::urls::url_view uri, std::string_view name);
};

}  // namespace cantivale::core
