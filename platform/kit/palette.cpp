/*
 * Supplies two complete colour sets, one dark and one light, each returned as a new value that the
 * caller may change freely. Both set every role, since one left out would be an empty string. The
 * initializers must follow the member order of Palette, as C++ requires.
 */
#include "platform/kit/palette.hpp"

namespace cantivale::platform::kit {

// Text, disabled actions and default lines are translucent white, so they blend with the surface
// beneath. The app bar, drawer and gray background repeat the same literal, so overriding one
// leaves the others as they are.
Palette Palette::DarkDefaults() {
  return Palette{
      .Black = "#27272f",
      .White = "#ffffff",
      .Primary = "#776be7",
      .PrimaryContrastText = "#ffffff",
      .Secondary = "#ff4081",
      .SecondaryContrastText = "#ffffff",
      .Tertiary = "#1ec8a5",
      .Info = "#3299ff",
      .Success = "#0bba83",
      .Warning = "#ffa800",
      .Error = "#f64e62",
      .Dark = "#27272f",
      .TextPrimary = "rgba(255,255,255,0.7)",
      .TextSecondary = "rgba(255,255,255,0.5)",
      .TextDisabled = "rgba(255,255,255,0.2)",
      .ActionDefault = "#adadb1",
      .ActionDisabled = "rgba(255,255,255,0.26)",
      .ActionDisabledBackground = "rgba(255,255,255,0.12)",
      .Background = "#32333d",
      .BackgroundGray = "#27272f",
      .Surface = "#373740",
      .AppbarBackground = "#27272f",
      .DrawerBackground = "#27272f",
      .LinesDefault = "rgba(255,255,255,0.12)",
      .Divider = "#292838",
      .OverlayDark = "rgba(10,10,15,0.6)",
  };
}

// Primary text is opaque here, while the weaker text roles are translucent black. AppbarBackground
// repeats the Primary colour as a literal, so overriding Primary alone does not recolour the bar.
Palette Palette::LightDefaults() {
  return Palette{
      .Black = "#272c34",
      .White = "#ffffff",
      .Primary = "#594ae2",
      .PrimaryContrastText = "#ffffff",
      .Secondary = "#ff4081",
      .SecondaryContrastText = "#ffffff",
      .Tertiary = "#1ec8a5",
      .Info = "#2196f3",
      .Success = "#00c853",
      .Warning = "#ff9800",
      .Error = "#f44336",
      .Dark = "#424242",
      .TextPrimary = "rgba(66,66,66,1)",
      .TextSecondary = "rgba(0,0,0,0.54)",
      .TextDisabled = "rgba(0,0,0,0.38)",
      .ActionDefault = "rgba(0,0,0,0.54)",
      .ActionDisabled = "rgba(0,0,0,0.26)",
      .ActionDisabledBackground = "rgba(0,0,0,0.12)",
      .Background = "#ffffff",
      .BackgroundGray = "#f5f5f5",
      .Surface = "#ffffff",
      .AppbarBackground = "#594ae2",
      .DrawerBackground = "#ffffff",
      .LinesDefault = "rgba(0,0,0,0.12)",
      .Divider = "#e0e0e0",
      .OverlayDark = "rgba(33,33,33,0.4980392157)",
  };
}

}  // namespace cantivale::platform::kit
