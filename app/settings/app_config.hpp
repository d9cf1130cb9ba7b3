// The build-time configuration: a fixed table of texts compiled into the app
// (backend address, client key, advertising switch and defaults, ad unit ids),
// built once on first use and never changed afterwards. Only the backend
// address can be replaced at run time, by the CANTIVALE_SERVER_URL
// environment variable, so that tests and the host can point elsewhere.
//
//   if (AppConfig::AdsEnabled()) { ... }
//   auto unit = AppConfig::GetOrNull(AppConfig::BannerUnitIdKey);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/config_table.hpp"
#include "core/ad_settings.hpp"

namespace cantivale::app {

struct AppConfig {
  static constexpr std::string_view ServerUrlKey = "ServerUrl";
  static constexpr std::string_view ClientKeyKey = "ClientKey";
  static constexpr std::string_view AdsEnabledKey = "AdsEnabled";
  static constexpr std::string_view AdsBannerEnabledKey = "AdsBannerEnabled";
  static constexpr std::string_view AdsInterstitialEnabledKey = "AdsInterstitialEnabled";
  static constexpr std::string_view AdsInterstitialIntervalKey = "AdsInterstitialInterval";
  static constexpr std::string_view BannerUnitIdKey = "BannerUnitId";
  static constexpr std::string_view InterstitialUnitIdKey = "InterstitialUnitId";
  // The ad unit ids used when the build configures none: the advertising
  // network's test units, which never pay out.
  static constexpr std::string_view DefaultBannerUnitId = "test-unit/banner";
  static constexpr std::string_view DefaultInterstitialUnitId = "test-unit/interstitial";
  // Replaces the configured backend address when set and not empty.
  static constexpr const char* ServerUrlEnvironmentVariable = "CANTIVALE_SERVER_URL";

  static std::string Get(std::string_view key) { return Table().Get(key); }
  static std::optional<std::string> GetOrNull(std::string_view key) { return Table().GetOrNull(key); }
  static bool GetBool(std::string_view key, bool default_value) { return Table().GetBool(key, default_value); }

  static std::string ServerUrl() { return Get(ServerUrlKey); }
  static std::string ClientKey() { return Get(ClientKeyKey); }
  static bool AdsEnabled() { return GetBool(AdsEnabledKey, false); }
  static core::AdSettings BuildAdSettings() { return Table().BuildAdSettings(); }

 private:
  static const ConfigTable& Table();
};

// The key/value pairs this build configures (before the run-time override).
ConfigTable::Entries BuildTimeConfiguration();

}  // namespace cantivale::app
