// A consent service that decides by its options instead of asking a network:
// the update sets the consent status from the region's rules, the consent
// form gives consent unless it is set to fail. Notifications are posted to
// the callback executor, like a real plug-in's callbacks.
#pragma once

#include <memory>

#include <boost/asio/any_io_executor.hpp>

#include "platform/ads/consent_service.hpp"
#include "platform/ads/simulated_ad_options.hpp"

namespace cantivale::platform {

class SimulatedConsentService final : public IConsentService {
 public:
  SimulatedConsentService(boost::asio::any_io_executor callbacks, std::shared_ptr<const SimulatedAdOptions> options);

  void GatherConsent() override;
  bool CanRequestAds() const override;
  bool IsPrivacyOptionsRequired() const override;
  void ShowPrivacyOptionsForm() override;

  EventSource<ConsentInfo>& ConsentInfoUpdated() override { return info_updated_; }
  EventSource<>& ConsentFormDismissed() override { return form_dismissed_; }

  ConsentStatus Status() const { return status_; }
  int FlowsStarted() const { return flows_started_; }
  int PrivacyFormsShown() const { return privacy_forms_shown_; }

 private:
  void UpdateConsentInfo();
  void ShowConsentForm();
  void FinishForm();

  boost::asio::any_io_executor callbacks_;
  std::shared_ptr<const SimulatedAdOptions> options_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  EventSource<ConsentInfo> info_updated_;
  EventSource<> form_dismissed_;
  int flows_started_ = 0;
  int privacy_forms_shown_ = 0;
};

}  // namespace cantivale::platform
