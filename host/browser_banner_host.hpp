// The main page's banner slot in the browser: the shell's banner box below
// the web view, shown or hidden by a state message that every page that
// connects gets again, so a reload keeps the slot as the app left it. The
// banner view itself is the simulated network's; the box stands in for it.
//
//   BrowserBannerHost banner_host(web_view.Window());
//   banner_host.SetContent(plugin.CreateBannerView(unit_id));
//   banner_host.SetVisible(true);
#pragma once

#include <memory>

#include "host/browser_window.hpp"
#include "platform/native/banner_host.hpp"

namespace cantivale::host {

class BrowserBannerHost : public platform::IBannerHost {
 public:
  explicit BrowserBannerHost(BrowserWindow& window) : window_(window) {}

  bool HasContent() const override { return banner_ != nullptr; }
  void SetContent(std::unique_ptr<platform::IBannerView> banner) override;
  bool IsVisible() const override { return visible_; }
  void SetVisible(bool visible) override;

 private:
  void Publish();

  BrowserWindow& window_;
  std::unique_ptr<platform::IBannerView> banner_;
  bool visible_ = false;
};

}  // namespace cantivale::host
