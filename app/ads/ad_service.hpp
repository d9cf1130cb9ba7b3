// Decides when the app shows a banner and when an interstitial, runs the
// advertising network's consent flow and fetches the server's advertising
// settings once per run. One service per process.
//
//   ads.StateChanged().Subscribe([&](IAdService* sender) { UpdateBanner(); });
//   Spawn(executor, ads.SyncConfigAsync(api, token));  // not awaited
//   ads.BannerAllowed(true);
//   ads.CountEvent();                                  // a song became ready
//   co_await ads.MaybeShowInterstitialAsync();         // before the next card
//
// Use from the UI thread; StateChanged is always raised there, posted after
// the step that caused it.
#pragma once

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/events/event_source.hpp"

namespace cantivale::app {

class ApiClient;

class IAdService {
 public:
  virtual ~IAdService() = default;

  // Advertising is switched on in this build.
  virtual bool AdsEnabled() const = 0;
  // A banner may be visible now.
  virtual bool CanShowBanner() const = 0;
  // Something that affects CanShowBanner or the consent may have changed;
  // the argument is the service itself.
  virtual platform::EventSource<IAdService*>& StateChanged() = 0;
  // Fetches and applies the server's advertising settings, then starts the SDK.
  virtual platform::Task<void> SyncConfigAsync(ApiClient& api, platform::CancellationToken token) = 0;
  // Whether the current page view allows a banner.
  virtual void BannerAllowed(bool allowed) = 0;
  // Counts one event towards the next interstitial.
  virtual void CountEvent() = 0;
  // Shows an interstitial when one is due.
  virtual platform::Task<void> MaybeShowInterstitialAsync() = 0;
  // The consent rules require a way to reopen the consent choices.
  virtual bool PrivacyOptionsRequired() const = 0;
  // Reopens the consent choices.
  virtual void ShowPrivacyOptions() = 0;
};

}  // namespace cantivale::app
