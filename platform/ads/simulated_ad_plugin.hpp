// The advertising plug-in of this machine: a simulated network that behaves
// like a real one from the app's side (consent flow, interstitials, banners)
// without any network. Its options decide every outcome and may be changed at
// any time; every callback is posted to the given executor, the UI thread's. Given a screen,
// its interstitials show there until the user closes them. The plug-in must
// outlive the callbacks it has posted.
//
//   SimulatedAdPlugin plugin(loop.get_executor());
//   plugin.Options().Consent.ConsentRequired = true;
//   plugin.Consent().GatherConsent();
#pragma once

#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "platform/ads/ad_plugin.hpp"
#include "platform/ads/simulated_ad_options.hpp"
#include "platform/ads/simulated_consent_service.hpp"
#include "platform/ads/simulated_interstitial_service.hpp"

namespace cantivale::platform {

class SimulatedAdPlugin final : public IAdPlugin {
 public:
  explicit SimulatedAdPlugin(boost::asio::any_io_executor callbacks, std::shared_ptr<IAdScreen> screen = nullptr);

  SimulatedConsentService& Consent() override { return consent_; }
  SimulatedInterstitialService& Interstitials() override { return interstitials_; }
  std::unique_ptr<IBannerView> CreateBannerView(const std::string& unit_id) override;

  SimulatedAdOptions& Options() { return *options_; }

 private:
  boost::asio::any_io_executor callbacks_;
  std::shared_ptr<SimulatedAdOptions> options_ = std::make_shared<SimulatedAdOptions>();
  SimulatedConsentService consent_;
  SimulatedInterstitialService interstitials_;
};

}  // namespace cantivale::platform
