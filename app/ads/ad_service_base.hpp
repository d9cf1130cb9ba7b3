// What both advertising services share: the effective settings (build-time
// values with the server's patch laid over them), the interstitial counter,
// the banner rule, the once-per-run settings fetch and the interstitial
// decision. Derived services supply the SDK side: whether ads may be
// requested, starting the SDK and showing one interstitial.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "app/ads/ad_service.hpp"
#include "core/ad_settings.hpp"
#include "core/ad_settings_patch.hpp"
#include "core/interstitial_counter.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/preferences.hpp"

namespace cantivale::app {

class AdServiceBase : public IAdService {
 public:
  // The preference holding the server's last patch as JSON.
  static constexpr std::string_view PatchKey = "ads_settings_patch";

  AdServiceBase(const AdServiceBase&) = delete;
  AdServiceBase& operator=(const AdServiceBase&) = delete;

  // The stored patch; nothing when none is stored or it cannot be read.
  static std::optional<core::AdSettingsPatch> LoadStoredPatch(const platform::IPreferences& preferences);

  const core::AdSettings& Settings() const { return settings_; }

  bool CanShowBanner() const final;
  platform::EventSource<IAdService*>& StateChanged() final { return state_changed_; }
  platform::Task<void> SyncConfigAsync(ApiClient& api, platform::CancellationToken token) final;
  void BannerAllowed(bool allowed) final;
  void CountEvent() final { counter_.Increment(); }
  platform::Task<void> MaybeShowInterstitialAsync() final;
  bool PrivacyOptionsRequired() const override { return false; }
  void ShowPrivacyOptions() override {}

 protected:
  AdServiceBase(std::shared_ptr<platform::IPreferences> preferences,
                std::shared_ptr<platform::UiDispatcher> dispatcher);
  ~AdServiceBase() override = default;

  // Ads may be requested now.
  virtual bool CanRequestAds() const = 0;
  // Starts the SDK side (the consent flow); runs on the UI thread.
  virtual void StartSdk() = 0;
  // Shows one interstitial; true when it counts as shown. Runs on the UI thread.
  virtual platform::Task<bool> ShowInterstitialAsync() = 0;

  // Raises StateChanged on the UI thread, after the current step.
  void RaiseStateChanged();
  // Runs work on the UI thread later, unless the service is gone by then.
  void PostToUi(std::function<void(AdServiceBase&)> work);

 private:
  void StorePatch(const std::optional<core::AdSettingsPatch>& patch);

  std::shared_ptr<platform::IPreferences> preferences_;
  std::shared_ptr<platform::UiDispatcher> dispatcher_;
  core::InterstitialCounter counter_;
  core::AdSettings settings_;
  platform::EventSource<IAdService*> state_changed_;
  bool banner_allowed_ = false;
  bool synced_ = false;
  // Posted work holds this weakly, so work that outlives the service does nothing.
  std::shared_ptr<AdServiceBase*> lifetime_ = std::make_shared<AdServiceBase*>(this);
};

}  // namespace cantivale::app
