#include "platform/runtime/route_table.hpp"

#include <boost/url/parse.hpp>

namespace cantivale::platform {

RenderFragment RouteTable::Resolve(std::string_view relative) const {
  auto address = boost::urls::parse_relative_ref(relative);
  if (!address) return {};
  std::vector<std::string> segments;
  for (auto segment : address->segments()) {
    if (!segment.empty()) segments.push_back(segment);
  }
  RouteValues::Pairs query;
  for (auto param : address->params()) query.emplace_back(param.key, param.has_value ? param.value : std::string());

  for (const auto& route : routes_) {
    if (auto values = route.Template.Match(segments)) {
      return [render = route.RenderPage, page_values = RouteValues(std::move(*values), query)](RenderBuilder& b) {
        render(b, page_values);
      };
    }
  }
  return {};
}

}  // namespace cantivale::platform
