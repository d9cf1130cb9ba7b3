// The file form of a text store: one JSON object of texts by key. Reading is
// forgiving, so that one bad entry (a value that is not a text, bytes that are
// not UTF-8, an escape that is no character) or a file cut short costs only
// what cannot be read, and tells that something was lost.
//
//   ParsedTextEntries parsed = ParseTextEntries(content);   // never throws
//   std::string content = SerializeTextEntries(parsed.Entries);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace cantivale::platform {

using TextEntries = std::map<std::string, std::string, std::less<>>;

struct ParsedTextEntries {
  TextEntries Entries;
  // False when the content held something that is not among the entries.
  bool Whole = true;
};

// The entries of the content: each member of its object whose value is a
// text and whose key and value are UTF-8, also when other members or the
// rest of the content cannot be read. Empty content gives none, whole.
ParsedTextEntries ParseTextEntries(std::string_view content);

std::string SerializeTextEntries(const TextEntries& entries);

bool IsValidUtf8(std::string_view text);

}  // namespace cantivale::platform
