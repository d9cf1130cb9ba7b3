// The advertising plug-in: the app's one way to the advertising network and
// its consent rules. It hands out the consent service, the interstitial
// service and new banner views.
//
//   plugin.Consent().GatherConsent();
//   auto banner = plugin.CreateBannerView(unit_id);
#pragma once

#include <memory>
#include <string>

#include "platform/ads/banner_view.hpp"
#include "platform/ads/consent_service.hpp"
#include "platform/ads/interstitial_service.hpp"

namespace cantivale::platform {

class IAdPlugin {
 public:
  virtual ~IAdPlugin() = default;

  virtual IConsentService& Consent() = 0;
  virtual IInterstitialService& Interstitials() = 0;
  virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& unit_id) = 0;
};

}  // namespace cantivale::platform
