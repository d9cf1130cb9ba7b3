// Where the simulated network shows a full-screen ad: over the whole window,
// so that taps cannot reach the app beneath, until the user closes it. The
// host of the window provides it; without one the simulated ad closes on its
// own after the configured time.
//
//   screen.ShowInterstitial(unit_id, [] { /* the user closed it */ });
#pragma once

#include <functional>
#include <string>

namespace cantivale::platform {

class IAdScreen {
 public:
  virtual ~IAdScreen() = default;

  // Covers the window with the ad; closed runs once, on the UI thread, when
  // the user closes it.
  virtual void ShowInterstitial(const std::string& unit_id, std::function<void()> closed) = 0;
};

}  // namespace cantivale::platform
