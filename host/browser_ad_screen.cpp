#include "host/browser_ad_screen.hpp"

#include <utility>

#include "host/page_message.hpp"

namespace cantivale::host {

BrowserAdScreen::BrowserAdScreen(BrowserWindow& window, platform::EventSource<>& user_closed)
    : window_(window), user_closed_(user_closed) {
  subscription_ = user_closed_.Subscribe([this] { OnUserClosed(); });
}

BrowserAdScreen::~BrowserAdScreen() { user_closed_.Unsubscribe(subscription_); }

void BrowserAdScreen::ShowInterstitial(const std::string& unit_id, std::function<void()> closed) {
  closed_ = std::move(closed);
  window_.SetState("interstitial", InterstitialMessage(true, "Advertisement · " + unit_id));
}

void BrowserAdScreen::OnUserClosed() {
  // A close from a page that shows no ad (a stale or forged message) changes nothing.
  if (!closed_) return;
  window_.SetState("interstitial", InterstitialMessage(false, ""));
  std::exchange(closed_, nullptr)();
}

}  // namespace cantivale::host
