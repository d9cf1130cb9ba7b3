/*
 * Turns an address into the fragment that renders its page: the address is split into decoded
 * segments and query pairs, the templates are tried in order, and the first match is bound to its
 * renderer, values and page key.
 */
#include "platform/runtime/route_table.hpp"

#include <boost/url/parse.hpp>

namespace cantivale::platform {

RenderFragment RouteTable::Resolve(std::string_view relative) const {
  auto address = boost::urls::parse_relative_ref(relative);
  if (!address) return {};
  std::vector<std::string> segments;
  for (auto segment : address->segments()) {
    // Skipping empty segments makes "game//solo/" match like "game/solo".
    if (!segment.empty()) segments.push_back(segment);
  }
  RouteValues::Pairs query;
  // A parameter without "=" counts as present with an empty value.
  for (auto param : address->params()) query.emplace_back(param.key, param.has_value ? param.value : std::string());

  for (std::size_t index = 0; index < routes_.size(); ++index) {
    if (auto values = routes_[index].Template.Match(segments)) {
      // Read before the values move into the closure: the order of its members' initialisation is not defined.
      std::string page_key = PageKey(index, *values);
      return RenderFragment([](RenderBuilder& b, const PageRenderer& render, const RouteValues& page_values,
                               const std::string& key) { render(b, page_values, key); },
                            routes_[index].RenderPage, RouteValues(std::move(*values), query), std::move(page_key));
    }
  }
  return {};
}

// Route 1 with the value "solo" gives "1|4:solo". The query is left out, so changing it keeps the
// page's instance.
std::string RouteTable::PageKey(std::size_t route, const RouteValues::Pairs& segments) {
  std::string key = std::to_string(route);
  for (const auto& [name, value] : segments) {
    key.append("|").append(std::to_string(value.size())).append(":").append(value);
  }
  return key;
}

}  // namespace cantivale::platform
