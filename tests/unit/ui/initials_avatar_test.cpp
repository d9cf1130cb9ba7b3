/*
 * Checks the avatar's static helpers directly (initial, colour, size style) and then the rendered
 * element. The colour tests compare against a second implementation of the hash kept in this file,
 * so the palette index is confirmed by separate arithmetic. The render tests cover the two forms
 * of the avatar: a circle with the initial, or an image once a URL is set.
 */
#include "ui/initials_avatar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <string>

#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

TEST(InitialsAvatar, InitialIsTheUpperCasedFirstCharacterOrThePlaceholder) {
  struct Case {
    core::Text name;
    std::string initial;
  };
  const Case cases[] = {
      {std::nullopt, "?"},
      {"", "?"},
      {" \t\u00a0", "?"},
      {"  anna ", "A"},
      {"émile", "É"},
      {"\U0001F600 Smiley", "\U0001F600"},  // a surrogate pair stays whole
      {"\U00010428ntity", "\U00010400"},    // Deseret small letter upper-cases to its capital
      {"ßebastian", "ß"},                   // no single-character upper case
  };
  // A row with an absent name has no text to print, so the failure message falls back to "(null)".
  // The third row holds a no-break space, which has to count as blank like a space or tab.
  for (const Case& c : cases) EXPECT_EQ(InitialsAvatar::Initial(c.name), c.initial) << c.name.value_or("(null)");
}

// The hash over UTF-16 code units with 32-bit wrap-around, as the palette index rule states it.
std::string_view ReferenceColour(const std::u16string& units) {
  std::int64_t h = 0;
  // Reducing at each step keeps h below 2^32, so h * 31 plus a code unit stays far inside 64 bits
  // and signed overflow cannot occur.
  for (char16_t c : units) h = (h * 31 + c) % 4294967296LL;
  // The mask clears bit 31, leaving a non-negative 31-bit value, and the remainder then picks one
  // of eight entries. The input is hashed as given, so callers must pass it already trimmed and
  // lower-cased.
  return InitialsAvatar::Palette[static_cast<std::size_t>((h & 2147483647) % 8)];
}

TEST(InitialsAvatar, ColourFollowsTheTrimmedLowerCasedNameHash) {
  EXPECT_EQ(InitialsAvatar::ColourFor(""), InitialsAvatar::Palette[0]);
  EXPECT_EQ(InitialsAvatar::ColourFor(std::nullopt), InitialsAvatar::Palette[0]);
  EXPECT_EQ(InitialsAvatar::ColourFor("a"), InitialsAvatar::Palette[97 % 8]);
  // Worked through: 97 * 31 + 98 = 3105, and 3105 % 8 = 1.
  EXPECT_EQ(InitialsAvatar::ColourFor("ab"), InitialsAvatar::Palette[(97 * 31 + 98) % 8]);
  // Long names wrap the hash many times; a supplementary character counts as two units.
  EXPECT_EQ(InitialsAvatar::ColourFor("maximilian alexander von habsburg"),
            ReferenceColour(u"maximilian alexander von habsburg"));
  EXPECT_EQ(InitialsAvatar::ColourFor("\U0001F600 party"), ReferenceColour(u"\U0001F600 party"));
  EXPECT_EQ(InitialsAvatar::ColourFor("  ANNA-Lena\t"), InitialsAvatar::ColourFor("anna-lena"));
  EXPECT_EQ(InitialsAvatar::ColourFor("ÉMILE"), InitialsAvatar::ColourFor("émile"));
}

TEST(InitialsAvatar, SizeStyleWritesInvariantPixelNumbers) {
  // The font size is 0.45 of the width: 40 gives 18 without a decimal part, 36 gives 16.2.
  EXPECT_EQ(InitialsAvatar::SizeStyle(40), "width:40px;height:40px;font-size:18px;");
  EXPECT_EQ(InitialsAvatar::SizeStyle(36), "width:36px;height:36px;font-size:16.2px;");
}

TEST(InitialsAvatar, BlankNameShowsThePlaceholderOnTheFirstColour) {
  platform::TestRenderer r;
  r.Render<InitialsAvatar>({.Name = "   "});
  auto circle = r.Find("div.initials-avatar");
  EXPECT_EQ(circle.TextContent(), "?");
  EXPECT_EQ(circle.GetAttribute("aria-hidden"), "true");
  // Size is not passed here, so the 40px also pins the default size.
  EXPECT_EQ(circle.GetAttribute("style"), "width:40px;height:40px;font-size:18px;background-color:" +
                                              std::string(InitialsAvatar::Palette[0]) + ";");
}

TEST(InitialsAvatar, AnySetImageUrlEvenEmptyShowsTheImage) {
  for (const std::string url : {"data:image/jpeg;base64,AAAA", ""}) {
    platform::TestRenderer r;
    r.Render<InitialsAvatar>({.Name = std::nullopt, .ImageUrl = url, .Size = 72});
    auto image = r.Find("img");
    EXPECT_EQ(image.GetAttribute("src"), url);
    // An empty alt must be present as an attribute; a missing one would not compare equal to "".
    EXPECT_EQ(image.GetAttribute("alt"), "");
    EXPECT_EQ(image.GetAttribute("style"), "width:72px;height:72px;font-size:32.4px;");
    EXPECT_TRUE(r.FindAll("div").empty());
  }
}

TEST(InitialsAvatar, PaletteHoldsEightSixDigitColours) {
  const std::regex hex("#[0-9a-f]{6}");
  for (std::string_view colour : InitialsAvatar::Palette) EXPECT_TRUE(std::regex_match(std::string(colour), hex));
}

}  // namespace
}  // namespace cantivale::ui
