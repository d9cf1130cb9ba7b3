/*
 * Splits a route pattern once into literal and parameter parts, then compares them position by
 * position with an address's segments.
 */
#include "platform/runtime/route_template.hpp"

#include <stdexcept>

#include <boost/url/grammar/ci_string.hpp>

namespace cantivale::platform {

RouteTemplate::RouteTemplate(std::string_view text) {
  while (!text.empty()) {
    auto slash = text.find('/');
    auto segment = text.substr(0, slash);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
    if (segment.empty()) continue;
    bool is_parameter = segment.front() == '{';
    // The shortest valid parameter has three characters, such as "{m}"; "{}" and "{mode" are
    // rejected.
    if (is_parameter && (segment.size() < 3 || segment.back() != '}')) {
      throw std::invalid_argument("Bad route parameter: " + std::string(segment));
    }
    parts_.push_back(Part{std::string(is_parameter ? segment.substr(1, segment.size() - 2) : segment), is_parameter});
  }
}

std::optional<RouteValues::Pairs> RouteTemplate::Match(const std::vector<std::string>& segments) const {
  // Equal counts also make the shared index below valid for both lists. A pattern without
  // parameters matches with an empty list, which differs from nullopt.
  if (segments.size() != parts_.size()) return std::nullopt;
  RouteValues::Pairs values;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (parts_[i].IsParameter) {
      values.emplace_back(parts_[i].Text, segments[i]);
    } else if (!boost::urls::grammar::ci_is_equal(parts_[i].Text, segments[i])) {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace cantivale::platform
