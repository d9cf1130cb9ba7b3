// The kit's theme provider: publishes a theme's palette (dark or light),
// typography and border radius as CSS custom properties for every kit
// component on the page. Place it once, before the content it styles.
//
//   b.Component<kit::ThemeProvider>({.Theme = theme_, .IsDarkMode = true});
#pragma once

#include <memory>
#include <optional>

#include "platform/kit/theme.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/fixed_text.hpp"

namespace cantivale::platform::kit {

struct ThemeProviderParameters {
  // Null means the kit's default theme. Compared by address: a theme is made
  // once and never changed.
  std::shared_ptr<const kit::Theme> Theme = {};
  bool IsDarkMode = false;

  bool operator==(const ThemeProviderParameters&) const = default;
};

class ThemeProvider : public ComponentOf<ThemeProviderParameters> {
 protected:
  void OnParametersSet() override;
  void Render(RenderBuilder& b) override;

 private:
  // The rule is rebuilt only when the theme object or the mode changes.
  std::shared_ptr<const kit::Theme> written_theme_;
  bool written_dark_ = false;
  std::optional<BuiltMarkup> css_;
};

}  // namespace cantivale::platform::kit
