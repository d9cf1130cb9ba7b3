/*
 * Puts the kit's theme provider and overlay hosts in front of the page's main element. The theme
 * is built in the constructor and each render passes on that same object.
 */
#include "ui/app_layout.hpp"

#include "platform/async/task.hpp"
#include "platform/kit/dialog_host.hpp"
#include "platform/kit/popover_host.hpp"
#include "platform/kit/snackbar_host.hpp"
#include "platform/kit/theme_provider.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/app_theme.hpp"

namespace cantivale::ui {

AppLayout::AppLayout() : theme_(AppTheme::Create()) {}

void AppLayout::Render(platform::RenderBuilder& b) {
  b.Component<platform::kit::ThemeProvider>({.Theme = theme_, .IsDarkMode = true});
  b.Component<platform::kit::PopoverHost>();
  b.Component<platform::kit::DialogHost>();
  b.Component<platform::kit::SnackbarHost>();
  b.OpenElement("main");
  b.Attribute("class", "app-shell");
  // The routed page goes inside main, while the hosts stay outside it as earlier siblings.
  b.Fragment(Body);
  b.CloseElement();
}

}  // namespace cantivale::ui
