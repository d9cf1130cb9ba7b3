/*
 * Builds the theme's CSS rule as one string. ThemeCss picks a palette, then walks two tables that
 * pair a property name with a member pointer, reading each theme value through its pointer. Names
 * come from the tables and go out as they are; values come from the theme and pass SafeValue
 * before AddProperty appends them. An empty value writes no property.
 */
#include "platform/kit/theme_css.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace cantivale::platform::kit {

namespace {

using PaletteRole = std::pair<std::string_view, std::string Palette::*>;

// A new palette colour needs a row here to reach the page. The size must match the rows: a larger
// one would leave entries with a null member pointer, which ThemeCss would then read through.
constexpr std::array<PaletteRole, 26> kPaletteRoles{{
    {"black", &Palette::Black},
    {"white", &Palette::White},
    {"primary", &Palette::Primary},
    {"primary-contrast-text", &Palette::PrimaryContrastText},
    {"secondary", &Palette::Secondary},
    {"secondary-contrast-text", &Palette::SecondaryContrastText},
    {"tertiary", &Palette::Tertiary},
    {"info", &Palette::Info},
    {"success", &Palette::Success},
    {"warning", &Palette::Warning},
    {"error", &Palette::Error},
    {"dark", &Palette::Dark},
    {"text-primary", &Palette::TextPrimary},
    {"text-secondary", &Palette::TextSecondary},
    {"text-disabled", &Palette::TextDisabled},
    {"action-default", &Palette::ActionDefault},
    {"action-disabled", &Palette::ActionDisabled},
    {"action-disabled-background", &Palette::ActionDisabledBackground},
    {"background", &Palette::Background},
    {"background-gray", &Palette::BackgroundGray},
    {"surface", &Palette::Surface},
    {"appbar-background", &Palette::AppbarBackground},
    {"drawer-background", &Palette::DrawerBackground},
    {"lines-default", &Palette::LinesDefault},
    {"divider", &Palette::Divider},
    {"overlay-dark", &Palette::OverlayDark},
}};

using TypographyStyle = std::pair<std::string_view, TextStyle Typography::*>;

constexpr std::array<TypographyStyle, 10> kTypographyStyles{{
    {"default", &Typography::Default},
    {"h4", &Typography::H4},
    {"h5", &Typography::H5},
    {"h6", &Typography::H6},
    {"subtitle1", &Typography::Subtitle1},
    {"subtitle2", &Typography::Subtitle2},
    {"body1", &Typography::Body1},
    {"body2", &Typography::Body2},
    {"caption", &Typography::Caption},
    {"button", &Typography::Button},
}};

// The listed punctuation covers values such as rgba(0,0,0,0.5), #8b5cf6 and 50%. Quotes, colons,
// semicolons, braces and angle brackets are left out, and so are bytes beyond ASCII.
bool IsSafeValueChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view(" #(),.-+%_/").find(c) != std::string_view::npos;
}

// Drops single characters instead of rejecting the whole value: "red;}" becomes "red".
std::string SafeValue(std::string_view value) {
  std::string safe;
  for (char c : value) {
    if (IsSafeValueChar(c)) safe += c;
  }
  return safe;
}

bool IsGenericFamily(std::string_view name) {
  return name == "serif" || name == "sans-serif" || name == "monospace" || name == "cursive" || name == "fantasy" ||
         name == "system-ui";
}

// Generic families are CSS keywords and would lose that meaning in quotes, so Roboto and
// sans-serif give "Roboto",sans-serif. The quotes are added after SafeValue, which would strip
// them. An empty list gives an empty string, for which AddProperty writes nothing.
std::string FontList(const std::vector<std::string>& families) {
  std::string list;
  for (const std::string& family : families) {
    if (!list.empty()) list += ',';
    std::string name = SafeValue(family);
    list += IsGenericFamily(name) ? name : "\"" + name + "\"";
  }
  return list;
}

void AddProperty(std::string& css, std::string_view name, std::string_view value) {
  if (value.empty()) return;
  css.append("--kit-").append(name).append(":").append(value).append(";");
}

// With the default theme, H6 writes --kit-typography-h6-font-weight:500; but no font-family, since
// its font list is empty.
void AddTextStyle(std::string& css, std::string_view style_name, const TextStyle& style) {
  const std::string prefix = "typography-" + std::string(style_name) + "-";
  AddProperty(css, prefix + "font-family", FontList(style.FontFamily));
  AddProperty(css, prefix + "font-weight", SafeValue(style.FontWeight));
  AddProperty(css, prefix + "font-size", SafeValue(style.FontSize));
  AddProperty(css, prefix + "line-height", SafeValue(style.LineHeight));
  AddProperty(css, prefix + "letter-spacing", SafeValue(style.LetterSpacing));
  AddProperty(css, prefix + "text-transform", SafeValue(style.TextTransform));
}

}  // namespace

std::string ThemeCss(const Theme& theme, bool dark) {
  const Palette& palette = dark ? theme.PaletteDark : theme.PaletteLight;
  std::string css = ":root{";
  // color-scheme makes the browser draw its own parts, such as scrollbars and form controls, to
  // match the palette.
  css += dark ? "color-scheme:dark;" : "color-scheme:light;";
  for (const auto& [name, role] : kPaletteRoles) {
    AddProperty(css, "palette-" + std::string(name), SafeValue(palette.*role));
  }
  for (const auto& [name, style] : kTypographyStyles) {
    AddTextStyle(css, name, theme.Typography.*style);
  }
  AddProperty(css, "border-radius", SafeValue(theme.LayoutProperties.DefaultBorderRadius));
  css += "}";
  return css;
}

}  // namespace cantivale::platform::kit
