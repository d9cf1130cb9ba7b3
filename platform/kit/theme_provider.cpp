/*
 * Caches the theme's CSS between parameter changes. OnParametersSet must run before Render, which
 * reads css_ unchecked; testing css_ there covers the first call, when a null theme in light mode
 * equals the initial fields.
 */
#include "platform/kit/theme_provider.hpp"

#include "platform/kit/theme_css.hpp"
#include "platform/runtime/render_builder.hpp"

namespace cantivale::platform::kit {

void ThemeProvider::OnParametersSet() {
  if (css_ && written_theme_ == Theme && written_dark_ == IsDarkMode) return;
  written_theme_ = Theme;
  written_dark_ = IsDarkMode;
  css_.emplace(ThemeCss(Theme ? *Theme : kit::Theme(), IsDarkMode));
}

void ThemeProvider::Render(RenderBuilder& b) {
  b.OpenElement("style");
  b.Attribute("class", "kit-theme");
  b.Markup(*css_);
  b.CloseElement();
}

}  // namespace cantivale::platform::kit
