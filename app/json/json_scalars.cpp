/*
 * Converts single JSON values to and from C++ text and numbers, with every refusal thrown as
 * boost::system::system_error. ReadInt64 and ReadUInt64 share ReadWhole, which sends strings to
 * NumberFromString and lets Boost.JSON convert the rest. ReadDouble first picks out the three
 * non-finite words that WriteDouble produces. Nothing is kept between calls.
 */
#include "app/json/json_scalars.hpp"

#include <boost/system/system_error.hpp>
#include <boost/url/grammar/ci_string.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace cantivale::app::json::detail {
namespace {

template <class N>
N NumberFromString(std::string_view text) {
  N value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "12abc" stops early, and empty or overflowing text sets ec, so
  // each ends as not_number.
  if (ec != std::errc() || end != text.data() + text.size()) Fail(boost::json::error::not_number);
  return value;
}

template <class N>
N ReadWhole(const boost::json::value& json) {
  if (json.is_string()) return NumberFromString<N>(json.get_string());
  boost::system::error_code ec;
  // An inexact conversion is refused: 2.0 reads as the whole number 2, while 2.5 sets ec.
  N value = json.to_number<N>(ec);
  if (ec) throw boost::system::system_error(ec);
  return value;
}

}  // namespace

std::string CamelCase(std::string_view name) {
  std::string text(name);
  if (!text.empty()) text[0] = boost::urls::grammar::to_lower(text[0]);
  return text;
}

bool NameMatches(std::string_view json_name, std::string_view member_name) {
  return boost::urls::grammar::ci_is_equal(json_name, member_name);
}

void Fail(boost::json::error error) { throw boost::system::system_error(make_error_code(error)); }

std::string_view AsString(const boost::json::value& json) {
  if (!json.is_string()) Fail(boost::json::error::not_string);
  // The view points into json, so it must not outlive that value.
  return json.get_string();
}

std::int64_t ReadInt64(const boost::json::value& json) { return ReadWhole<std::int64_t>(json); }

std::uint64_t ReadUInt64(const boost::json::value& json) { return ReadWhole<std::uint64_t>(json); }

double ReadDouble(const boost::json::value& json) {
  if (!json.is_string()) return ReadWhole<double>(json);
  std::string_view text = json.get_string();
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  return NumberFromString<double>(text);
}

boost::json::value WriteDouble(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

}  // namespace cantivale::app::json::detail
