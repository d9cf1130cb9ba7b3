// The file form of a text store: one JSON object of texts by key. Reading is
// forgiving, so that one bad entry (a value that is not a text, or bytes that
// are not UTF-8, written by an older version) costs only itself.
//
//   TextEntries entries = ParseTextEntries(content);   // never throws
//   std::string content = SerializeTextEntries(entries);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cantivale::platform {

using TextEntries = std::map<std::string, std::string, std::less<>>;

// The entries of the content; content that is not a JSON object gives none,
// and members whose value is not a text, or whose key or value is not UTF-8,
// are skipped.
TextEntries ParseTextEntries(std::string_view content);

std::string SerializeTextEntries(const TextEntries& entries);

bool IsValidUtf8(std::string_view text);

}  // namespace cantivale::platform
