// Text operations with the semantics the system's rules are written in:
// Unicode white space, invariant case mapping, and lengths and ordinal order
// counted in UTF-16 code units. Texts are stored as UTF-8; invalid bytes read
// as U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cantivale::core {

// True for the Unicode White_Space characters.
bool IsWhiteSpace(char32_t c);

// The text without leading and trailing Unicode white space.
std::string Trim(std::string_view text);

// True when the text is absent, empty or only white space.
bool IsNullOrWhiteSpace(const std::optional<std::string>& text);

// Invariant (culture-independent) simple case mapping of every character.
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);

// Ordinal comparison ignoring case: the invariant upper-case forms are equal.
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);

// The number of UTF-16 code units the text takes.
std::size_t Utf16Length(std::string_view text);

// The longest prefix of at most `max_units` UTF-16 code units that does not
// cut a surrogate pair.
std::string TruncateUtf16(std::string_view text, std::size_t max_units);

// Ordinal comparison in UTF-16 code-unit order: negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);

// The text as UTF-16 code units.
std::u16string ToUtf16(std::string_view text);

}  // namespace cantivale::core
