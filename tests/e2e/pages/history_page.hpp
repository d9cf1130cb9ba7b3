// A test page for navigation: a location-changing handler that, while the
// box is ticked, prevents the browser's back and forward steps, and a back
// button that steps back through the page's history-back script function,
// falling back to the home address when the script call fails.
#pragma once

#include <string>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/location_changing.hpp"

namespace cantivale::e2e {

class HistoryPage : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;
  void OnAfterRender(bool first_render) override;
  void Dispose() override { registration_.Dispose(); }

 private:
  platform::Task<void> GoBackAsync();

  bool block_back_ = false;
  int blocked_ = 0;
  std::string back_result_;
  platform::LocationChangingRegistration registration_;
};

}  // namespace cantivale::e2e
