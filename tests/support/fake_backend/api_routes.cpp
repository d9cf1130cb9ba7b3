/*
 * Finds the endpoint for a verb and a path already split into segments by trying the table from
 * top to bottom. The result is either the endpoint with the path's one argument, or the HTTP
 * status to refuse with.
 */
#include "tests/support/fake_backend/api_routes.hpp"

#include <array>

namespace cantivale::fake_backend {
namespace {

struct Route {
  std::string_view Verb;
  std::string_view Pattern;
  Endpoint Target;
};

constexpr std::array<Route, 10> kRoutes = {{
    {"POST", kDeviceTokenPath, Endpoint::DeviceToken},
    {"GET", "/api/v1/resolutions/{}", Endpoint::StoredResolution},
    {"POST", "/api/v1/resolve", Endpoint::Resolve},
    {"GET", "/api/v1/catalog/facets", Endpoint::Facets},
    {"GET", "/api/v1/songs/count", Endpoint::SongCount},
    {"GET", "/api/v1/songs", Endpoint::Songs},
    {"GET", "/api/v1/songs/{}/preview", Endpoint::Preview},
    {"GET", "/api/v1/ad-settings", Endpoint::AdSettings},
    {"POST", "/api/v1/reports/song", Endpoint::SongReport},
    {"POST", "/api/v1/reports/opened-link", Endpoint::OpenedLink},
}};

// Matches segment by segment; "{}" takes any one segment as the argument.
std::optional<std::string> MatchPattern(std::string_view pattern, const std::vector<std::string>& segments) {
  // Stays empty for a pattern without "{}", which is still a match; only nullopt means no match.
  std::string argument;
  std::size_t index = 0;
  // Drops the leading slash, which would otherwise give an empty first piece.
  // "/api/v1/songs/{}/preview" against api, v1, songs, 7, preview then gives "7".
  pattern.remove_prefix(1);
  while (!pattern.empty()) {
    auto slash = pattern.find('/');
    std::string_view piece = pattern.substr(0, slash);
    pattern = slash == std::string_view::npos ? std::string_view() : pattern.substr(slash + 1);
    if (index == segments.size()) return std::nullopt;
    if (piece == "{}") {
      argument = segments[index];
    } else if (piece != segments[index]) {
      return std::nullopt;
    }
    ++index;
  }
  // Segments left over mean the path is longer than the pattern.
  if (index != segments.size()) return std::nullopt;
  return argument;
}

}  // namespace

std::variant<RouteMatch, int> MatchRoute(std::string_view verb, const std::vector<std::string>& segments) {
  int refusal = 404;
  for (const auto& route : kRoutes) {
    auto argument = MatchPattern(route.Pattern, segments);
    if (!argument) continue;
    if (route.Verb == verb) return RouteMatch{route.Target, std::move(*argument)};
    // The path is known but not with this verb, so a GET of /api/v1/resolve gives 405. The search
    // goes on, as a later route may have the same path with the right verb.
    refusal = 405;
  }
  return refusal;
}

}  // namespace cantivale::fake_backend
