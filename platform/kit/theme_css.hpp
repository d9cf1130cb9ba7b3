// Writes a kit theme as one CSS rule of custom properties on :root
// (--kit-palette-*, --kit-typography-<style>-*, --kit-border-radius), the
// form in which the theme provider hands it to kit.css.
#pragma once

#include <string>

#include "platform/kit/theme.hpp"

namespace cantivale::platform::kit {

// The palette written is PaletteDark when dark is true, else PaletteLight.
// Characters that could end the rule or the style element are dropped from
// the values, so a value can only ever be a value.
std::string ThemeCss(const Theme& theme, bool dark);

}  // namespace cantivale::platform::kit
