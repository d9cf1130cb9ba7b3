/*
 * Combines build-time advertising settings with the server's last stored patch, so a run starts
 * with the values an earlier one fetched. A successful fetch replaces that patch; afterwards the
 * SDK is started if the settings enable anything, and a state change is posted. Banner and
 * interstitial decisions read these settings together with what the derived service reports about
 * consent.
 */
#include "app/ads/ad_service_base.hpp"

#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/json/error.hpp>

#include "app/api/api_client.hpp"
#include "app/settings/app_config.hpp"

namespace cantivale::app {

namespace {

// A sample error code supplies the JSON library's category, so this matches its other errors as
// well as syntax errors.
bool IsJsonError(const boost::system::system_error& error) {
  return error.code().category() == boost::json::make_error_code(boost::json::error::syntax).category();
}

}  // namespace

// preferences_ is declared before settings_ and so is ready for LoadStoredPatch; the parameter
// itself has already been moved from.
AdServiceBase::AdServiceBase(std::shared_ptr<platform::IPreferences> preferences,
                             std::shared_ptr<platform::UiDispatcher> dispatcher)
    : preferences_(std::move(preferences)),
      dispatcher_(std::move(dispatcher)),
      settings_(AppConfig::BuildAdSettings().Apply(LoadStoredPatch(*preferences_))) {}

std::optional<core::AdSettingsPatch> AdServiceBase::LoadStoredPatch(const platform::IPreferences& preferences) {
  std::string text = preferences.Get(PatchKey).value_or("");
  if (text.empty()) return std::nullopt;
  try {
    return ApiClient::JsonOptions().Read<core::AdSettingsPatch>(text);
  } catch (const boost::system::system_error&) {
    return std::nullopt;
  }
}

bool AdServiceBase::CanShowBanner() const {
  return AdsEnabled() && settings_.BannerEnabled && banner_allowed_ && CanRequestAds();
}

void AdServiceBase::BannerAllowed(bool allowed) {
  if (allowed == banner_allowed_) return;
  banner_allowed_ = allowed;
  RaiseStateChanged();
}

platform::Task<void> AdServiceBase::SyncConfigAsync(ApiClient& api, platform::CancellationToken token) {
  if (!AdsEnabled() || synced_) co_return;
  // One attempt per run, whatever its outcome; a second caller returns at once.
  synced_ = true;
  // A failed call, a cancellation or unreadable JSON keeps the settings in force and still reaches
  // the SDK start below. Other system errors leave at once, with no SDK start and no event.
  try {
    core::AdSettingsResponse response = co_await api.GetAdSettingsAsync(token);
    StorePatch(response.Ads);
  } catch (const ApiException&) {
  } catch (const platform::OperationCanceledException&) {
  } catch (const boost::system::system_error& error) {
    if (!IsJsonError(error)) throw;
  }
  if (settings_.AnyEnabled()) co_await dispatcher_->InvokeAsync([this] { StartSdk(); });
  RaiseStateChanged();
}

void AdServiceBase::StorePatch(const std::optional<core::AdSettingsPatch>& patch) {
  preferences_->Set(PatchKey, patch ? ApiClient::JsonOptions().Write(*patch) : "null");
  // Starts again from the build-time values, so a field the new patch omits does not keep its
  // value from the previous patch.
  settings_ = AppConfig::BuildAdSettings().Apply(patch);
}

platform::Task<void> AdServiceBase::MaybeShowInterstitialAsync() {
  if (!AdsEnabled() || !CanRequestAds() || !counter_.IsDue(settings_)) co_return;
  bool shown =
      co_await boost::asio::co_spawn(dispatcher_->Executor(), ShowInterstitialAsync(), boost::asio::use_awaitable);
  // An interstitial that was not shown leaves the count alone, so the next call tries again.
  if (shown) counter_.Reset();
}

void AdServiceBase::RaiseStateChanged() {
  PostToUi([](AdServiceBase& service) { service.state_changed_.Raise(&service); });
}

void AdServiceBase::PostToUi(std::function<void(AdServiceBase&)> work) {
  dispatcher_->Post([lifetime = std::weak_ptr(lifetime_), work = std::move(work)] {
    if (auto self = lifetime.lock()) work(**self);
  });
}

}  // namespace cantivale::app
