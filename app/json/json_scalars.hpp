// The non-template pieces of the record JSON mapping (json_mapping.hpp):
// member names, numbers that may come as strings, and the one way a value
// that does not fit its member fails.
#pragma once

#include <boost/json/error.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace cantivale::app::json::detail {

// The member name with its first letter in lower case: "ServiceKey" -> "serviceKey".
std::string CamelCase(std::string_view name);

// Whether a JSON member name names the record member, ignoring ASCII letter case.
bool NameMatches(std::string_view json_name, std::string_view member_name);

// Throws boost::system::system_error with the conversion error, like the
// JSON reader does for text that is not JSON.
[[noreturn]] void Fail(boost::json::error error);

// The text of a JSON string; fails with not_string for any other kind.
std::string_view AsString(const boost::json::value& json);

// A whole number from a JSON number or from a JSON string holding one.
std::int64_t ReadInt64(const boost::json::value& json);
std::uint64_t ReadUInt64(const boost::json::value& json);

// A floating-point number from a JSON number or a JSON string ("0.5", "NaN",
// "Infinity", "-Infinity").
double ReadDouble(const boost::json::value& json);

// A number, or the strings "NaN", "Infinity" and "-Infinity", which JSON
// numbers cannot hold.
boost::json::value WriteDouble(double value);

}  // namespace cantivale::app::json::detail
