// The colour roles of a kit theme. Each role is a CSS colour; the theme
// provider publishes them as custom properties (--kit-palette-<role>) that
// kit.css reads. A theme starts from DarkDefaults() and overrides roles.
#pragma once

#include <string>

namespace cantivale::platform::kit {

struct Palette {
  std::string Black;
  std::string White;
  std::string Primary;
  std::string PrimaryContrastText;
  std::string Secondary;
  std::string SecondaryContrastText;
  std::string Tertiary;
  std::string Info;
  std::string Success;
  std::string Warning;
  std::string Error;
  std::string Dark;
  std::string TextPrimary;
  std::string TextSecondary;
  std::string TextDisabled;
  std::string ActionDefault;
  std::string ActionDisabled;
  std::string ActionDisabledBackground;
  std::string Background;
  std::string BackgroundGray;
  std::string Surface;
  std::string AppbarBackground;
  std::string DrawerBackground;
  std::string LinesDefault;
  std::string Divider;
  std::string OverlayDark;

  static Palette DarkDefaults();
  static Palette LightDefaults();
};

}  // namespace cantivale::platform::kit
