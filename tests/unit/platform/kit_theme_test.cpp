/*
 * Checks how a Theme turns into CSS: first the number formatting, then the custom properties
 * ThemeCss writes for one mode, then the style element ThemeProvider puts around them. Most
 * assertions look for a substring, so the order of the properties is left open, but the rule has
 * to begin with the color scheme.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kit/css_number.hpp"
#include "platform/kit/theme_css.hpp"
#include "platform/kit/theme_provider.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform::kit {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(KitCssNumber, WritesInvariantNumbersWithoutExponentOrNoise) {
  EXPECT_EQ(CssNumber(36 * 0.45), "16.2");
  EXPECT_EQ(CssNumber(40 * 0.45), "18");
  // Default stream formatting would give 1e+07 here.
  EXPECT_EQ(CssNumber(1e7), "10000000");
  EXPECT_EQ(CssNumber(42 * 0.28, 2), "11.76");  // the product is 11.760000000000002
  EXPECT_EQ(CssNumber(30 * 0.3, 2), "9");
  // Rounding to two decimals leaves a negative zero, whose sign must go as well as its decimals.
  EXPECT_EQ(CssNumber(-0.001, 2), "0");
}

TEST(KitThemeCss, PublishesThePaletteOfTheModeTypographyAndRadius) {
  Theme theme;
  // The two palettes differ, so each lookup below shows which one the mode flag picked.
  theme.PaletteDark.Primary = "#8b5cf6";
  theme.PaletteLight.Primary = "#123456";
  theme.Typography.H4.FontFamily = {"Poppins", "sans-serif"};
  theme.LayoutProperties.DefaultBorderRadius = "14px";

  const std::string dark = ThemeCss(theme, true);
  EXPECT_TRUE(dark.starts_with(":root{color-scheme:dark;"));
  EXPECT_TRUE(Contains(dark, "--kit-palette-primary:#8b5cf6;"));
  // The font name is quoted but sans-serif is not: in quotes it would name a font instead of the
  // generic family.
  EXPECT_TRUE(Contains(dark, "--kit-typography-h4-font-family:\"Poppins\",sans-serif;"));
  EXPECT_TRUE(Contains(dark, "--kit-typography-button-text-transform:uppercase;"));
  EXPECT_TRUE(Contains(dark, "--kit-border-radius:14px;"));
  EXPECT_FALSE(Contains(dark, "--kit-typography-h5-font-family"));  // empty: falls back to the default fonts
  EXPECT_TRUE(Contains(ThemeCss(theme, false), "--kit-palette-primary:#123456;"));
}

TEST(KitThemeCss, ValuesCannotLeaveTheRuleOrTheStyleElement) {
  Theme theme;
  theme.PaletteDark.Primary = "red;}</style><script>x()</script>";
  theme.Typography.Default.FontFamily = {"A\"}b"};
  const std::string css = ThemeCss(theme, true);
  EXPECT_FALSE(Contains(css, "<"));
  EXPECT_FALSE(Contains(css, "\"}"));
  // The first closing brace is also the last character, so there is exactly one and no value ended
  // the rule early.
  EXPECT_EQ(css.find('}'), css.size() - 1);
}

TEST(KitThemeProvider, WritesTheThemeAsAStyleElement) {
  auto theme = std::make_shared<Theme>();
  theme->PaletteDark.Background = "#16111f";
  TestRenderer r;
  r.Render<ThemeProvider>({.Theme = theme, .IsDarkMode = true});
  EXPECT_TRUE(Contains(r.Markup(), "<style class=\"kit-theme\">:root{color-scheme:dark;"));
  EXPECT_TRUE(Contains(r.Markup(), "--kit-palette-background:#16111f;"));
}

}  // namespace
}  // namespace cantivale::platform::kit
