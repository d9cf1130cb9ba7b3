// An advertising service whose answers the test sets: whether ads are on,
// whether the consent rules ask for privacy options, whether a banner may
// show (raising StateChanged on each change), and how often the privacy
// options were opened.
#pragma once

#include "app/ads/ad_service.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app {

class FakeAdService final : public IAdService {
 public:
  void SetBannerAllowed(bool allowed) {
    banner_ = allowed;
    changed_.Raise(this);
  }

  bool AdsEnabled() const override { return Enabled; }
  bool CanShowBanner() const override { return banner_; }
  platform::EventSource<IAdService*>& StateChanged() override { return changed_; }
  platform::Task<void> SyncConfigAsync(ApiClient&, platform::CancellationToken) override { co_return; }
  void BannerAllowed(bool) override {}
  void CountEvent() override {}
  platform::Task<void> MaybeShowInterstitialAsync() override { co_return; }
  bool PrivacyOptionsRequired() const override { return PrivacyRequired; }
  void ShowPrivacyOptions() override { ++PrivacyOptionsShown; }

  bool Enabled = true;
  bool PrivacyRequired = false;
  int PrivacyOptionsShown = 0;

 private:
  bool banner_ = false;
  platform::EventSource<IAdService*> changed_;
};

}  // namespace cantivale::app
