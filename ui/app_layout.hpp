// The layout around every routed page: the kit's theme provider with the
// app's dark theme, the kit's popover, dialog and snackbar hosts, then the
// page's main landmark holding the page.
#pragma once

#include <memory>

#include "platform/kit/theme.hpp"
#include "platform/runtime/layout_component_base.hpp"

namespace cantivale::ui {

class AppLayout : public platform::LayoutComponentBase {
 public:
  AppLayout();

  // Made once per layout instance.
  const std::shared_ptr<platform::kit::Theme>& Theme() const { return theme_; }

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  std::shared_ptr<platform::kit::Theme> theme_;
};

}  // namespace cantivale::ui
