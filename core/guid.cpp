/*
 * Creates GUIDs and converts them to and from text. The parser checks length, hyphens and digits
 * itself before handing the text to Boost's reader, so malformed input gives nothing.
 */
#include "core/guid.hpp"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>

namespace cantivale::core {

Guid NewGuid() {
  // Each thread builds its own generator on its first call, so concurrent callers share no
  // generator state and need no lock.
  thread_local boost::uuids::random_generator generator;
  return generator();
}

std::string GuidText(const Guid& id) { return boost::uuids::to_string(id); }

std::string GuidTextN(const Guid& id) {
  std::string text = GuidText(id);
  std::erase(text, '-');
  return text;
}

std::optional<Guid> ParseGuid(std::string_view text) {
  auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  bool hyphenated = text.size() == 36 && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-';
  bool plain = text.size() == 32;
  if (!hyphenated && !plain) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the four places already checked are skipped; a hyphen anywhere else fails the digit
    // test.
    if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) continue;
    if (!hex(text[i])) return std::nullopt;
  }
  return boost::uuids::string_generator{}(text.begin(), text.end());
}

}  // namespace cantivale::core
