/*
 * Connects the shared advertising rules to the plug-in. StartSdk opens the gate for ad requests
 * and gathers consent; a consent notification posts a state change and, if consent permits
 * requests, an interstitial preload. One ad is kept in interstitial_, handed over to
 * ShowInterstitialAsync when due, and followed by a fresh preload once its outcome is known.
 */
#include "app/ads/sdk_ad_service.hpp"

#include <exception>
#include <utility>

#include <boost/asio/this_coro.hpp>

#include "app/settings/app_config.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/spawn.hpp"

namespace cantivale::app {

// consent_ and interstitials_ are references obtained from plugin_, so plugin_ has to be declared
// before them and held as long as they are used.
SdkAdService::SdkAdService(std::shared_ptr<platform::IPreferences> preferences,
                           std::shared_ptr<platform::UiDispatcher> dispatcher,
                           std::shared_ptr<platform::IAdPlugin> plugin, std::shared_ptr<platform::IClock> clock)
    : AdServiceBase(std::move(preferences), std::move(dispatcher)),
      plugin_(std::move(plugin)),
      consent_(plugin_->Consent()),
      interstitials_(plugin_->Interstitials()),
      clock_(std::move(clock)) {
  info_subscription_ =
      consent_.ConsentInfoUpdated().Subscribe([this](const platform::ConsentInfo&) { OnConsentChanged(); });
  form_subscription_ = consent_.ConsentFormDismissed().Subscribe([this] { OnConsentChanged(); });
}

SdkAdService::~SdkAdService() {
  // Both callbacks capture this, so they must be gone before the members are.
  consent_.ConsentInfoUpdated().Unsubscribe(info_subscription_);
  consent_.ConsentFormDismissed().Unsubscribe(form_subscription_);
}

std::string SdkAdService::BannerUnitId() {
  return AppConfig::GetOrNull(AppConfig::BannerUnitIdKey).value_or(std::string(AppConfig::DefaultBannerUnitId));
}

std::string SdkAdService::InterstitialUnitId() {
  return AppConfig::GetOrNull(AppConfig::InterstitialUnitIdKey)
      .value_or(std::string(AppConfig::DefaultInterstitialUnitId));
}

bool SdkAdService::AdsEnabled() const { return AppConfig::AdsEnabled(); }

bool SdkAdService::CanRequestAds() const { return sdk_started_ && consent_.CanRequestAds(); }

bool SdkAdService::PrivacyOptionsRequired() const {
  return AdsEnabled() && sdk_started_ && consent_.IsPrivacyOptionsRequired();
}

void SdkAdService::ShowPrivacyOptions() { consent_.ShowPrivacyOptionsForm(); }

void SdkAdService::StartSdk() {
  // Set first, so a consent notification raised inside GatherConsent already finds CanRequestAds
  // following the consent answer.
  sdk_started_ = true;
  consent_.GatherConsent();
}

void SdkAdService::OnConsentChanged() {
  RaiseStateChanged();
  if (consent_.CanRequestAds()) {
    PostToUi([](AdServiceBase& service) { static_cast<SdkAdService&>(service).PreloadInterstitial(); });
  }
}

void SdkAdService::PreloadInterstitial() {
  // An ad that is held but not loaded is replaced, which lets a later call recover from a failed
  // load.
  if (!Settings().InterstitialEnabled || (interstitial_ && interstitial_->IsLoaded())) return;
  interstitial_ = interstitials_.Create(InterstitialUnitId());
  interstitial_->Load();
}

platform::Task<bool> SdkAdService::ShowInterstitialAsync() {
  if (!interstitial_ || !interstitial_->IsLoaded()) {
    PreloadInterstitial();
    co_return false;
  }
  // Taking the ad out of the member keeps a preload that runs meanwhile from releasing the ad on
  // screen.
  auto ad = std::exchange(interstitial_, nullptr);
  platform::TaskCompletionSource<bool> outcome;
  auto closed = ad->Closed().Subscribe([outcome]() mutable { outcome.TrySetResult(true); });
  auto failed = ad->FailedToShow().Subscribe([outcome](const std::string&) mutable { outcome.TrySetResult(false); });
  // An ad that is never closed counts as shown once the time-out passes.
  platform::CancellationSource timeout;
  // The lambda has no captures because its closure dies at the end of this statement, while its
  // parameters live on in the coroutine. The first result wins: an ad closed after 20 seconds
  // yields true, and the 180-second delay is cancelled below.
  platform::Spawn(co_await boost::asio::this_coro::executor,
                  [](std::shared_ptr<platform::IClock> clock, platform::TaskCompletionSource<bool> shown,
                     platform::CancellationToken token) -> platform::Task<void> {
                    co_await clock->DelayAsync(InterstitialCloseTimeout, token);
                    shown.TrySetResult(true);
                  }(clock_, outcome, timeout.Token()));

  bool shown = false;
  std::exception_ptr error;
  try {
    ad->Show();
    shown = co_await outcome.WaitAsync();
  } catch (...) {
    // Held back until the timer, the subscriptions and the next preload are dealt with; the
    // caller's counter then stays as it was.
    error = std::current_exception();
  }
  timeout.Cancel();
  ad->Closed().Unsubscribe(closed);
  ad->FailedToShow().Unsubscribe(failed);
  PreloadInterstitial();
  if (error) std::rethrow_exception(error);
  co_return shown;
}

}  // namespace cantivale::app
