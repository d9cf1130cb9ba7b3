#include "core/text.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/case_locale.hpp"

namespace cantivale::core {
namespace {

TEST(Text, TrimRemovesUnicodeWhiteSpaceOnly) {
  EXPECT_EQ(Trim("\u00a0\u3000 Rock\t\u2003"), "Rock");
  EXPECT_EQ(Trim(" \u200b x"), "\u200b x");  // zero-width space is not white space
  EXPECT_EQ(Trim(" \n "), "");
}

TEST(Text, InvariantCaseMappingCoversNonAscii) {
  EXPECT_EQ(ToLowerInvariant("ÄÖÜ ROCK Σ"), "äöü rock σ");
  EXPECT_EQ(ToUpperInvariant("straße"), "STRAßE");  // simple mapping: ß has no single upper case
  EXPECT_TRUE(EqualsOrdinalIgnoreCase("Émile", "éMILE"));
}

TEST(Text, LengthsAndCutsCountUtf16Units) {
  EXPECT_EQ(Utf16Length("a\U0001F600b"), 4u);
  EXPECT_EQ(TruncateUtf16("ab\U0001F600", 3), "ab");  // never half a surrogate pair
  EXPECT_EQ(TruncateUtf16("ab\U0001F600", 4), "ab\U0001F600");
}

TEST(Text, OrdinalOrderIsUtf16NotUtf8) {
  // In UTF-8 bytes U+FF21 sorts before a supplementary character; in UTF-16 after it.
  EXPECT_LT(CompareOrdinal("\U0001F600", "\uFF21"), 0);
  EXPECT_LT(CompareOrdinal("a", "b"), 0);
  EXPECT_LT(CompareOrdinal("B", "a"), 0);
}

TEST(Text, InvalidBytesReadAsReplacementCharacter) {
  EXPECT_EQ(ToLowerInvariant("A\xff"), "a\uFFFD");
  EXPECT_EQ(Utf16Length("\xe2\x82"), 2u);  // each stray byte is one replacement
}

// Case mapping through a locale that did not load would be undefined.
TEST(Text, AMissingCaseLocaleIsAClearErrorNamingIt) {
  EXPECT_NE(CaseLocale(), static_cast<locale_t>(nullptr));
  try {
    LoadCtypeLocale("xx_XX.not-installed");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("xx_XX.not-installed"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace cantivale::core
