/*
 * Works on UTF-8 text one code point at a time. Decode reads a code point and moves the position
 * forward, and the functions here that map, trim, measure or convert text loop over it. Results
 * that are re-encoded carry U+FFFD in place of malformed input, while Trim and TruncateUtf16 copy
 * the original bytes.
 */
#include "core/text.hpp"

#include <cwctype>

#include "core/case_locale.hpp"

namespace cantivale::core {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `pos` and advances it; malformed input gives U+FFFD.
char32_t Decode(std::string_view s, std::size_t& pos) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char lead = byte(pos);
  // The number of continuation bytes the lead byte announces; -1 marks a byte that cannot start a
  // sequence.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // A sequence cut off by the end of the text uses up only its lead byte, so a final E2 82 reads
  // as two U+FFFD.
  if (extra < 0 || pos + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++pos;
    return extra == 0 ? lead : kReplacement;
  }
  // The mask keeps the payload bits of the lead byte. For E2 82 AC, c goes from 0x2 to 0x82 to
  // 0x20AC.
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char next = byte(pos + static_cast<std::size_t>(i));
    if ((next & 0xC0) != 0x80) {
      // The offending byte is not consumed, so in E2 82 41 the letter A is still read after one
      // U+FFFD.
      pos += static_cast<std::size_t>(i);
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  pos += static_cast<std::size_t>(extra) + 1;
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms such as C0 80, surrogates and values past the Unicode range; the whole
  // sequence is already consumed.
  if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

template <class Map>
std::string MapChars(std::string_view text, Map map) {
  std::string out;
  // Only a first estimate: one malformed byte grows to the three bytes of U+FFFD.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) Encode(map(Decode(text, pos)), out);
  return out;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string Trim(std::string_view text) {
  std::size_t begin = 0, end = 0;
  bool seen = false;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t at = pos;
    if (!IsWhiteSpace(Decode(text, pos))) {
      if (!seen) begin = at;
      seen = true;
      // Moves past each character that is not white space, so " a b " ends with begin 1 and end 4,
      // inner space included.
      end = pos;
    }
  }
  return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool IsNullOrWhiteSpace(const std::optional<std::string>& text) { return !text || Trim(*text).empty(); }

std::string ToLowerInvariant(std::string_view text) {
  locale_t locale = CaseLocale();
  return MapChars(text, [&](char32_t c) {
    // ASCII letters are mapped by arithmetic, without asking the locale.
    return c < 0x80 ? (c >= 'A' && c <= 'Z' ? c + 32 : c)
                    : static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
  });
}

std::string ToUpperInvariant(std::string_view text) {
  locale_t locale = CaseLocale();
  return MapChars(text, [&](char32_t c) {
    return c < 0x80 ? (c >= 'a' && c <= 'z' ? c - 32 : c)
                    : static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
  });
}

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
  return ToUpperInvariant(a) == ToUpperInvariant(b);
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) units += Decode(text, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string TruncateUtf16(std::string_view text, std::size_t max_units) {
  std::size_t units = 0, pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    std::size_t width = Decode(text, next) >= 0x10000 ? 2 : 1;
    // pos advances only once a character fits, so a surrogate pair with a single unit left is
    // dropped whole.
    if (units + width > max_units) break;
    units += width;
    pos = next;
  }
  return std::string(text.substr(0, pos));
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = Decode(text, pos);
    if (c >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// UTF-8 byte order would differ: U+1F600 sorts before U+FF01 here, because its first unit is D83D.
int CompareOrdinal(std::string_view a, std::string_view b) { return ToUtf16(a).compare(ToUtf16(b)); }

}  // namespace cantivale::core
