// The native main page: the web view above, the banner slot below. It
// follows the advertising service: the first state change that allows a
// banner puts a banner view into the slot, and every change shows or hides
// the slot as the service allows.
//
//   auto page = std::make_shared<MainPage>(ads, banner_host, plugin);  // plugin may be null
#pragma once

#include <memory>

#include "app/ads/ad_service.hpp"
#include "platform/ads/ad_plugin.hpp"
#include "platform/native/banner_host.hpp"

namespace cantivale::app {

class MainPage {
 public:
  // The plug-in makes the banner view; without one (advertising off in this
  // build) the service never allows a banner.
  MainPage(std::shared_ptr<IAdService> ads, std::shared_ptr<platform::IBannerHost> banner_host,
           std::shared_ptr<platform::IAdPlugin> plugin);
  MainPage(const MainPage&) = delete;
  MainPage& operator=(const MainPage&) = delete;

  void UpdateBanner();

 private:
  void OnAdsChanged(IAdService*) { UpdateBanner(); }

  std::shared_ptr<IAdService> ads_;
  std::shared_ptr<platform::IBannerHost> banner_host_;
  std::shared_ptr<platform::IAdPlugin> plugin_;
};

}  // namespace cantivale::app
