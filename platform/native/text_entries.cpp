#include "platform/native/text_entries.hpp"

#include <boost/json.hpp>
#include <boost/locale/utf.hpp>

namespace cantivale::platform {

TextEntries ParseTextEntries(std::string_view content) {
  boost::json::parse_options options;
  options.allow_invalid_utf8 = true;
  boost::system::error_code error;
  boost::json::value parsed = boost::json::parse(content, error, {}, options);
  TextEntries entries;
  if (error || !parsed.is_object()) return entries;
  for (const auto& member : parsed.get_object()) {
    if (!member.value().is_string()) continue;
    std::string_view key = member.key();
    std::string_view value = member.value().get_string();
    if (IsValidUtf8(key) && IsValidUtf8(value)) entries.insert_or_assign(std::string(key), std::string(value));
  }
  return entries;
}

std::string SerializeTextEntries(const TextEntries& entries) {
  boost::json::object object;
  for (const auto& [key, value] : entries) object[key] = value;
  return boost::json::serialize(object);
}

bool IsValidUtf8(std::string_view text) {
  namespace utf = boost::locale::utf;
  for (auto at = text.begin(); at != text.end();) {
    utf::code_point c = utf::utf_traits<char>::decode(at, text.end());
    if (c == utf::illegal || c == utf::incomplete) return false;
  }
  return true;
}

}  // namespace cantivale::platform
