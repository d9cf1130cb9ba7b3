// A test page for the camera scanner, standing in for the card page: a button
// that runs one scan and shows how it ended as text, and a link that adds a
// history entry, so that a back step has somewhere to go.
#pragma once

#include <string>

#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class ScanPage : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  platform::Task<void> ScanAsync();

  int scans_ = 0;
  std::string result_ = "No scan yet";
};

}  // namespace cantivale::e2e
