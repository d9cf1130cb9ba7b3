// A kit theme: palettes, typography and layout values. The theme provider
// turns it into CSS custom properties that kit.css reads, so one theme object
// styles every kit component below the provider.
//
//   kit::Theme theme;
//   theme.PaletteDark.Primary = "#8b5cf6";
//   theme.LayoutProperties.DefaultBorderRadius = "14px";
#pragma once

#include <string>

#include "platform/kit/palette.hpp"
#include "platform/kit/typography.hpp"

namespace cantivale::platform::kit {

struct LayoutProperties {
  std::string DefaultBorderRadius = "4px";
};

struct Theme {
  Palette PaletteLight = Palette::LightDefaults();
  Palette PaletteDark = Palette::DarkDefaults();
  kit::Typography Typography;
  kit::LayoutProperties LayoutProperties;
};

}  // namespace cantivale::platform::kit
