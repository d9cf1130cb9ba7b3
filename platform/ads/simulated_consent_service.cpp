/*
 * Plays the consent flow as a chain of posted steps: GatherConsent posts the update, which raises
 * the resulting status and, if consent is required, posts the form. The status left behind decides
 * whether ads may be requested.
 */
#include "platform/ads/simulated_consent_service.hpp"

#include <utility>

#include <boost/asio/post.hpp>

namespace cantivale::platform {

SimulatedConsentService::SimulatedConsentService(boost::asio::any_io_executor callbacks,
                                                 std::shared_ptr<const SimulatedAdOptions> options)
    : callbacks_(std::move(callbacks)), options_(std::move(options)) {}

void SimulatedConsentService::GatherConsent() {
  ++flows_started_;
  boost::asio::post(callbacks_, [this] { UpdateConsentInfo(); });
}

bool SimulatedConsentService::CanRequestAds() const {
  return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

bool SimulatedConsentService::IsPrivacyOptionsRequired() const {
  return status_ != ConsentStatus::Unknown && options_->Consent.PrivacyOptionsRequired;
}

void SimulatedConsentService::ShowPrivacyOptionsForm() {
  ++privacy_forms_shown_;
  boost::asio::post(callbacks_, [this] { FinishForm(); });
}

void SimulatedConsentService::UpdateConsentInfo() {
  if (options_->Consent.InfoUpdateFails) return;
  // Consent already obtained survives a repeated flow, so no second form follows; turning
  // ConsentRequired off replaces it with NotRequired.
  if (!options_->Consent.ConsentRequired) {
    status_ = ConsentStatus::NotRequired;
  } else if (status_ != ConsentStatus::Obtained) {
    status_ = ConsentStatus::Required;
  }
  info_updated_.Raise(ConsentInfo{status_, CanRequestAds()});
  if (status_ == ConsentStatus::Required) {
    boost::asio::post(callbacks_, [this] { ShowConsentForm(); });
  }
}

void SimulatedConsentService::ShowConsentForm() {
  // The status changes before FinishForm raises the dismissal, so a subscriber asking
  // CanRequestAds there gets the new answer. ConsentInfoUpdated is not raised again for it.
  if (!options_->Consent.FormFails) status_ = ConsentStatus::Obtained;
  FinishForm();
}

void SimulatedConsentService::FinishForm() {
  if (options_->Consent.FormFails) return;
  form_dismissed_.Raise();
}

}  // namespace cantivale::platform
