/*
 * Turns each advertising state change into an UpdateBanner call, which fills the banner slot if it
 * is empty and then sets its visibility.
 */
#include "app/startup/main_page.hpp"

#include "app/ads/sdk_ad_service.hpp"

namespace cantivale::app {

MainPage::MainPage(std::shared_ptr<IAdService> ads, std::shared_ptr<platform::IBannerHost> banner_host,
                   std::shared_ptr<platform::IAdPlugin> plugin)
    : ads_(std::move(ads)), banner_host_(std::move(banner_host)), plugin_(std::move(plugin)) {
  // The page lives as long as the process, so it never unsubscribes.
  ads_->StateChanged().Subscribe([this](IAdService* sender) { OnAdsChanged(sender); });
}

void MainPage::UpdateBanner() {
  // The HasContent check keeps later changes from making a second view; with a null plugin_
  // nothing is created.
  if (ads_->CanShowBanner() && !banner_host_->HasContent() && plugin_) {
    banner_host_->SetContent(plugin_->CreateBannerView(SdkAdService::BannerUnitId()));
  }
  banner_host_->SetVisible(ads_->CanShowBanner());
}

}  // namespace cantivale::app
