// The settings page: advertising consent choices and the app's version and
// device id. This header is the page's route declaration: the router finds
// the page at Route.
//
//   routes.Add<SettingsPage>(SettingsPage::Route);
#pragma once

#include <string_view>

#include "platform/runtime/component_base.hpp"

namespace cantivale::app {

class SettingsPage : public platform::ComponentBase {
 public:
  static constexpr std::string_view Route = "/settings";

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::app
