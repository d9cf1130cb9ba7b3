// The advertising service of builds with advertising switched on: drives the
// advertising plug-in's consent flow, banners and interstitials.
//
//   auto ads = std::make_shared<SdkAdService>(preferences, dispatcher, plugin, clock);
//   auto banner = plugin->CreateBannerView(SdkAdService::BannerUnitId());
//
// Consent notifications arrive on the UI thread, as the plug-in raises them there.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ads/ad_service_base.hpp"
#include "platform/ads/ad_plugin.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

class SdkAdService : public AdServiceBase {
 public:
  // How long a shown interstitial may stay open before the app goes on as if it was closed.
  static constexpr std::chrono::milliseconds InterstitialCloseTimeout{std::chrono::seconds(180)};

  SdkAdService(std::shared_ptr<platform::IPreferences> preferences,
               std::shared_ptr<platform::UiDispatcher> dispatcher, std::shared_ptr<platform::IAdPlugin> plugin,
               std::shared_ptr<platform::IClock> clock);
  ~SdkAdService() override;

  // The configured unit id when present and not empty, else the built-in one.
  static std::string BannerUnitId();
  static std::string InterstitialUnitId();

  bool AdsEnabled() const override;
  bool PrivacyOptionsRequired() const override;
  void ShowPrivacyOptions() override;

 protected:
  bool CanRequestAds() const override;
  void StartSdk() override;
  platform::Task<bool> ShowInterstitialAsync() override;

 private:
  void OnConsentChanged();
  void PreloadInterstitial();

  std::shared_ptr<platform::IAdPlugin> plugin_;
  platform::IConsentService& consent_;
  platform::IInterstitialService& interstitials_;
  std::shared_ptr<platform::IClock> clock_;
  std::shared_ptr<platform::IInterstitialAd> interstitial_;
  bool sdk_started_ = false;
  std::uint64_t info_subscription_ = 0;
  std::uint64_t form_subscription_ = 0;
};

}  // namespace cantivale::app
