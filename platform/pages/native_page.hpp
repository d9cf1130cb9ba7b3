// A native page: one screen shown by the platform's navigation, such as the
// main page with the web view or a modal page pushed over it. The host calls
// the hooks on the UI thread.
//
//   class MyPage : public NativePage {
//     void OnAppearing() override { camera_->SetCameraOn(true); }
//     bool OnBackButtonPressed() override { StartClosing(); return true; }
//   };
#pragma once

#include <memory>

namespace cantivale::platform {

class NativePage : public std::enable_shared_from_this<NativePage> {
 public:
  NativePage() = default;
  NativePage(const NativePage&) = delete;
  NativePage& operator=(const NativePage&) = delete;
  virtual ~NativePage() = default;

  // The page is on screen now.
  virtual void OnAppearing() {}
  // The page left the screen: popped, or dismissed by the system.
  virtual void OnDisappearing() {}
  // The system back action reached the page. True: the page handled it;
  // false: the host closes the page.
  virtual bool OnBackButtonPressed() { return false; }
};

}  // namespace cantivale::platform
