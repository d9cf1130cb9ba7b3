// The web view of the app's main page, with the browser as the web view. It
// owns the browser window (the connected page), the navigation manager and
// the script runtime that the app's pages use, and the app window's resumed
// event. A page that connects (or asks again) gets the whole page as HTML,
// then each render pass as edits to what it shows (RenderUpdate); the
// page's events go to their handlers by id; its back and forward steps and
// link clicks go through the navigation manager's location-changing handlers.
// Modal native pages (the camera) are drawn by the shell over the web view.
//
//   BrowserWebView web_view(executor, "http://127.0.0.1:8080/");
//   web_view.AddServices(services);
//   Renderer renderer(executor, provider);
//   web_view.Show(renderer);
//   server callback: web_view.Connect(socket);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "host/browser_native_pages.hpp"
#include "host/browser_script_runtime.hpp"
#include "host/browser_window.hpp"
#include "platform/events/event_source.hpp"
#include "platform/runtime/app_window.hpp"
#include "platform/runtime/browser_location.hpp"
#include "platform/runtime/in_process_navigation_manager.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_collection.hpp"

namespace cantivale::host {

class BrowserWebView : public platform::IBrowserLocation {
 public:
  // The most renders the page may leave unconfirmed; the handlers they
  // replaced are kept for it meanwhile. A page further behind is dropped and
  // gets the current render when it reconnects.
  static constexpr std::uint64_t MaxUnconfirmedRenders = 64;

  // base_uri is the origin the page is served from, ending in '/'.
  BrowserWebView(boost::asio::any_io_executor executor, std::string base_uri);

  // The navigation manager, the script runtime, the app window, the native
  // page navigation and the camera permission.
  void AddServices(platform::ServiceCollection& services);
  // From now on every render pass of renderer goes to the page.
  void Show(platform::Renderer& renderer);

  // A page connected: it becomes the window and gets the current address and render.
  void Connect(std::shared_ptr<PageSocket> socket) { window_.Connect(std::move(socket)); }
  void Close() { window_.Close(); }
  // The window the page shows in, for the native parts around the web view.
  BrowserWindow& Window() { return window_; }
  const std::shared_ptr<BrowserScriptRuntime>& Scripts() const { return scripts_; }
  // The user closed the full-screen ad over the page.
  platform::EventSource<>& InterstitialClosed() { return interstitial_closed_; }
  BrowserNativePages& NativePages() { return *native_pages_; }
  // A page that connected said whether its device can take photos.
  platform::EventSource<bool>& CaptureSupportReported() { return capture_reported_; }
  // The page went away or another one took the window over; raised after
  // the calls waiting for the page have failed.
  platform::EventSource<>& PageChanged() { return page_changed_; }

  void ShowLocation(const std::string& uri, bool replace) override;

 private:
  // The page went away or another took its place: the calls waiting for it
  // fail, and what it showed counts as gone.
  void ForgetPage();
  // The whole page: for a page that connected or asked for it.
  void SendCurrentRender();
  // The last pass's edits: for a page that shows the pass before.
  void SendLastUpdate();
  // Whether a page is connected and not too far behind; drops one that is.
  bool PageKeepsUp();
  void Handle(const PageMessage& message);
  platform::Task<void> MoveInHistoryAsync(std::string address);

  boost::asio::any_io_executor executor_;
  BrowserWindow window_;
  std::shared_ptr<BrowserScriptRuntime> scripts_;
  std::shared_ptr<platform::InProcessNavigationManager> navigation_;
  std::shared_ptr<BrowserNativePages> native_pages_ = std::make_shared<BrowserNativePages>(window_);
  std::shared_ptr<platform::AppWindow> app_window_ = std::make_shared<platform::AppWindow>();
  platform::Renderer* renderer_ = nullptr;
  // The newest render the connected page has confirmed (or got on connecting).
  std::uint64_t confirmed_version_ = 0;
  platform::EventSource<> interstitial_closed_;
  platform::EventSource<bool> capture_reported_;
  platform::EventSource<> page_changed_;
};

}  // namespace cantivale::host
