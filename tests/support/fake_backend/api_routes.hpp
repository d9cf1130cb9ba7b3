// The endpoints of the backend API (docs/backend-api.md) and how a request's
// verb and path select one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cantivale::fake_backend {

inline constexpr std::string_view kDeviceTokenPath = "/api/v1/device-token";

enum class Endpoint {
  DeviceToken,
  StoredResolution,
  Resolve,
  Facets,
  SongCount,
  Songs,
  Preview,
  AdSettings,
  SongReport,
  OpenedLink,
};

struct RouteMatch {
  Endpoint Target;
  // The decoded path segment a "{}" of the route's pattern stands for.
  std::string Argument;
};

// The endpoint for the decoded path segments, or the status that refuses the
// request: 404 for a path no endpoint has, 405 for another verb.
std::variant<RouteMatch, int> MatchRoute(std::string_view verb, const std::vector<std::string>& segments);

}  // namespace cantivale::fake_backend
