// The values a matched address gives a page: its {name} segments and its
// query parameters, both percent-decoded. A page's route binding reads them:
//
//   [](GamePage& p, const RouteValues& v) { p.Mode = v.Segment("mode"); }
//   [](CardPlayerPage& p, const RouteValues& v) { p.InitialView = v.QueryInt("view"); }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantivale::platform {

class RouteValues {
 public:
  using Pairs = std::vector<std::pair<std::string, std::string>>;

  RouteValues(Pairs segments, Pairs query) : segments_(std::move(segments)), query_(std::move(query)) {}

  // The value of the route's {name} segment; empty when the route has none.
  std::string Segment(std::string_view name) const;
  // The first query parameter of that name (ignoring ASCII case); nothing when absent.
  std::optional<std::string> Query(std::string_view name) const;
  // That parameter as a whole number; nothing when absent or not a whole number.
  std::optional<int> QueryInt(std::string_view name) const;

 private:
  Pairs segments_;
  Pairs query_;
};

}  // namespace cantivale::platform
