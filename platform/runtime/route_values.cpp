/*
 * Looks values up by linear search, where the first entry of a name wins.
 */
#include "platform/runtime/route_values.hpp"

#include <charconv>

#include <boost/url/grammar/ci_string.hpp>

namespace cantivale::platform {

std::string RouteValues::Segment(std::string_view name) const {
  for (const auto& [key, value] : segments_) {
    // Segment names must match exactly, unlike query names, which ignore case.
    if (key == name) return value;
  }
  return {};
}

std::optional<std::string> RouteValues::Query(std::string_view name) const {
  for (const auto& [key, value] : query_) {
    if (boost::urls::grammar::ci_is_equal(key, name)) return value;
  }
  return std::nullopt;
}

std::optional<int> RouteValues::QueryInt(std::string_view name) const {
  auto text = Query(name);
  if (!text) return std::nullopt;
  int number = 0;
  const char* end = text->data() + text->size();
  auto [stop, error] = std::from_chars(text->data(), end, number);
  // "12" gives 12, while "12px" stops early and an empty or too large number sets the error, so
  // all three give nothing.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace cantivale::platform
