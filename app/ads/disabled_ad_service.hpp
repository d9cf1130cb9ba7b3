// The advertising service of builds with advertising switched off: shows
// nothing, never calls the server and never starts the SDK; only the
// banner-allowed flag still raises its state change.
#pragma once

#include <memory>
#include <utility>

#include "app/ads/ad_service_base.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app {

class DisabledAdService final : public AdServiceBase {
 public:
  DisabledAdService(std::shared_ptr<platform::IPreferences> preferences,
                    std::shared_ptr<platform::UiDispatcher> dispatcher)
      : AdServiceBase(std::move(preferences), std::move(dispatcher)) {}

  bool AdsEnabled() const override { return false; }

 protected:
  bool CanRequestAds() const override { return false; }
  void StartSdk() override {}
  platform::Task<bool> ShowInterstitialAsync() override { co_return false; }
};

}  // namespace cantivale::app
