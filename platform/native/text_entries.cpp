#include "platform/native/text_entries.hpp"

#include <optional>
#include <vector>

#include <boost/json.hpp>
#include <boost/locale/utf.hpp>

namespace cantivale::platform {

namespace {

constexpr std::string_view kWhitespace = " \t\r\n";

std::optional<boost::json::value> ParseJson(std::string_view content) {
  boost::json::parse_options options;
  options.allow_invalid_utf8 = true;
  boost::system::error_code error;
  boost::json::value parsed = boost::json::parse(content, error, {}, options);
  if (error) return std::nullopt;
  return parsed;
}

// Adds the members that are readable texts; false when any is not.
bool AddTextMembers(const boost::json::object& object, TextEntries& entries) {
  bool all = true;
  for (const auto& member : object) {
    const std::string_view key = member.key();
    const boost::json::string* value = member.value().if_string();
    if (value == nullptr || !IsValidUtf8(key) || !IsValidUtf8(*value)) {
      all = false;
      continue;
    }
    entries.insert_or_assign(std::string(key), std::string(*value));
  }
  return all;
}

// The texts of the members of the object the content begins with, split at
// the commas that are neither in a text nor in a nested value; the last one
// may be cut short. Nothing when the content does not begin with an object.
std::vector<std::string_view> MemberTexts(std::string_view content) {
  const std::size_t open = content.find_first_not_of(kWhitespace);
  if (open == std::string_view::npos || content[open] != '{') return {};
  std::vector<std::string_view> members;
  std::size_t start = open + 1;
  int depth = 0;
  bool in_text = false;
  bool escaped = false;
  for (std::size_t at = start; at < content.size(); ++at) {
    const char c = content[at];
    if (escaped) {
      escaped = false;
    } else if (in_text) {
      escaped = c == '\\';
      in_text = c != '"';
    } else if (c == '"') {
      in_text = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (depth > 0 && (c == '}' || c == ']')) {
      --depth;
    } else if (depth == 0 && (c == ',' || c == '}')) {
      members.push_back(content.substr(start, at - start));
      if (c == '}') return members;
      start = at + 1;
    }
  }
  members.push_back(content.substr(start));
  return members;
}

// What can still be read of content that is not one JSON object: each member
// read on its own.
TextEntries ReadableMembers(std::string_view content) {
  TextEntries entries;
  for (std::string_view member : MemberTexts(content)) {
    auto parsed = ParseJson("{" + std::string(member) + "}");
    if (parsed && parsed->is_object()) AddTextMembers(parsed->get_object(), entries);
  }
  return entries;
}

}  // namespace

ParsedTextEntries ParseTextEntries(std::string_view content) {
  if (content.find_first_not_of(kWhitespace) == std::string_view::npos) return {};
  auto parsed = ParseJson(content);
  if (!parsed || !parsed->is_object()) return {ReadableMembers(content), false};
  ParsedTextEntries result;
  result.Whole = AddTextMembers(parsed->get_object(), result.Entries);
  return result;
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
