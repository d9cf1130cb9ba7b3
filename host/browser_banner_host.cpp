#include "host/browser_banner_host.hpp"

#include "host/page_message.hpp"

namespace cantivale::host {

void BrowserBannerHost::SetContent(std::unique_ptr<platform::IBannerView> banner) {
  banner_ = std::move(banner);
  banner_->Load();
  if (visible_) banner_->Show();
  Publish();
}

void BrowserBannerHost::SetVisible(bool visible) {
  visible_ = visible;
  if (banner_) visible ? banner_->Show() : banner_->Hide();
  Publish();
}

void BrowserBannerHost::Publish() {
  // An empty slot shows nothing even when visible, as a native content view would.
  const bool shown = visible_ && banner_ != nullptr;
  window_.SetState("banner", BannerMessage(shown, banner_ ? "Advertisement · " + banner_->UnitId() : ""));
}

}  // namespace cantivale::host
