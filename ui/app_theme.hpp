// The app's kit theme: the dark palette with the app's colours, one corner
// radius, and the body and heading fonts. The layout makes one per instance.
// The styles of the layout and the shared widgets are in app_theme.css.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/kit/theme.hpp"

namespace cantivale::ui {

struct AppTheme {
  // The two lists differ only in their first family.
  static constexpr std::array<std::string_view, 5> BodyFonts{"Inter", "Roboto", "Helvetica", "Arial", "sans-serif"};
  static constexpr std::array<std::string_view, 5> HeadingFonts{"Poppins", "Roboto", "Helvetica", "Arial",
                                                                "sans-serif"};

  // A new theme object on every call.
  static std::shared_ptr<platform::kit::Theme> Create();
};

}  // namespace cantivale::ui
