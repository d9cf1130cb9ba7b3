#include "ui/app_theme.hpp"

#include <string>
#include <vector>

#include "ui/initials_avatar.hpp"

namespace cantivale::ui {

namespace {

template <std::size_t N>
std::vector<std::string> FontList(const std::array<std::string_view, N>& fonts) {
  return {fonts.begin(), fonts.end()};
}

// Light accents on a dark ground: every accent reads at 4.5:1 or more as text
// on the background and the surface, and the background colour reads at that
// contrast as text on a filled accent.
void SetPalette(platform::kit::Palette& palette) {
  // The first three avatar colours double as the accent colours.
  const std::string violet(InitialsAvatar::Palette[0]);
  const std::string pink(InitialsAvatar::Palette[1]);
  const std::string green(InitialsAvatar::Palette[2]);
  const std::string night = "#16111f";
  const std::string plum = "#221a2e";

  palette.Background = night;
  palette.PrimaryContrastText = night;
  palette.SecondaryContrastText = night;
  palette.Primary = violet;
  palette.Info = violet;
  palette.Secondary = pink;
  palette.Tertiary = pink;
  palette.Surface = plum;
  palette.BackgroundGray = plum;
  palette.Success = green;
  palette.TextPrimary = "#f5f3ff";
  palette.TextSecondary = "#a59cb8";
  palette.Divider = "#2e2640";
  palette.Warning = "#f59e0b";
  palette.Error = "#f87171";
}

void SetTypography(platform::kit::Typography& typography) {
  typography.Default.FontFamily = FontList(AppTheme::BodyFonts);
  for (platform::kit::TextStyle* heading : {&typography.H4, &typography.H5, &typography.H6}) {
    heading->FontFamily = FontList(AppTheme::HeadingFonts);
  }
  typography.H4.FontWeight = "800";
  typography.H4.LetterSpacing = "-0.02em";
  typography.H5.FontWeight = "700";
  typography.H5.LetterSpacing = "-0.01em";
  typography.H6.FontWeight = "700";
  typography.Button.FontWeight = "600";
  typography.Button.TextTransform = "none";
}

}  // namespace

std::shared_ptr<platform::kit::Theme> AppTheme::Create() {
  auto theme = std::make_shared<platform::kit::Theme>();
  SetPalette(theme->PaletteDark);
  SetTypography(theme->Typography);
  theme->LayoutProperties.DefaultBorderRadius = "14px";
  return theme;
}

}  // namespace cantivale::ui
