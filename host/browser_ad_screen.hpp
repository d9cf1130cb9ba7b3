// The window's full-screen ad in the browser: a shell overlay over the whole
// page, so that taps cannot reach the app beneath, shown until the user
// closes it. Like the banner slot it is state that every page that connects
// gets again, so a reload does not uncover the app.
//
//   BrowserAdScreen screen(web_view.Window(), web_view.InterstitialClosed());
//   screen.ShowInterstitial(unit_id, [] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/browser_window.hpp"
#include "platform/ads/ad_screen.hpp"
#include "platform/events/event_source.hpp"

namespace cantivale::host {

class BrowserAdScreen : public platform::IAdScreen {
 public:
  BrowserAdScreen(BrowserWindow& window, platform::EventSource<>& user_closed);
  BrowserAdScreen(const BrowserAdScreen&) = delete;
  BrowserAdScreen& operator=(const BrowserAdScreen&) = delete;
  ~BrowserAdScreen() override;

  void ShowInterstitial(const std::string& unit_id, std::function<void()> closed) override;

 private:
  void OnUserClosed();

  BrowserWindow& window_;
  platform::EventSource<>& user_closed_;
  std::uint64_t subscription_ = 0;
  std::function<void()> closed_;
};

}  // namespace cantivale::host
