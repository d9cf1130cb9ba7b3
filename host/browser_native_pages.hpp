// The native page navigation of the browser window. While a browser page is
// connected the main page (the web view) is the current page; a camera page
// pushed over it modally is drawn by the shell as its camera layer, outside
// the web view. Every change of the page's texts or camera state is sent to
// the shell again; the layer's events (shown, clicks, back, hidden, torch
// offered) come back here. A browser page that goes away, or a new one that
// takes the window over, dismisses the modal page, as the system would.
//
//   BrowserNativePages pages(window);
//   co_await pages.PushModalAsync(scanner_page, true);   // completes once the layer is shown
//   pages.Handle(native_event);                          // from the page's messages
//   auto page = pages.ScanningPage();                    // for the camera's frames
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/browser_window.hpp"
#include "host/page_message.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/pages/camera_page.hpp"
#include "platform/pages/navigation_stack.hpp"

namespace cantivale::host {

class BrowserNativePages : public platform::INavigationStack {
 public:
  explicit BrowserNativePages(BrowserWindow& window) : window_(window) {}

  std::shared_ptr<platform::NativePage> CurrentPage() const override;
  // Only camera pages, one at a time, while a browser page is connected;
  // anything else is an invalid operation.
  platform::Task<void> PushModalAsync(std::shared_ptr<platform::NativePage> page, bool animated) override;
  platform::Task<void> PopModalAsync(bool animated) override;

  void Handle(const PageNativeEvent& event);
  // The browser page went away or another one took the window over.
  void PageChanged() { Dismiss(false); }

  // The modal camera page when it is shown with its camera on and scanning, else null.
  std::shared_ptr<platform::CameraPage> ScanningPage() const;

 private:
  void Send(bool animated) const;
  void Watch(platform::CameraPage& page);
  // Closes the modal page's layer (when told to) and lets the page know it left the screen.
  void Dismiss(bool close_layer, bool animated = false);

  BrowserWindow& window_;
  std::shared_ptr<platform::NativePage> main_page_ = std::make_shared<platform::NativePage>();
  std::shared_ptr<platform::CameraPage> modal_;
  std::uint64_t layer_id_ = 0;
  bool shown_ = false;
  std::optional<platform::TaskCompletionSource<void>> push_done_;
  // Ends the watching of the modal page's changes.
  std::vector<std::function<void()>> unwatch_;
};

}  // namespace cantivale::host
