// The build-time configuration: a fixed table of texts compiled into the app
// (backend address, client key, advertising switch and defaults, ad unit ids),
// built once on first use and never changed afterwards. What a phone's build
// would decide comes here from the host's options: start-up lays them over
// the build's values before anything reads the table.
//
//   AppConfig::LayOver({{std::string(AppConfig::ServerUrlKey), "http://127.0.0.1:9000"}});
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

  static std::string Get(std::string_view key) { return Table().Get(key); }
  static std::optional<std::string> GetOrNull(std::string_view key) { return Table().GetOrNull(key); }
  static bool GetBool(std::string_view key, bool default_value) { return Table().GetBool(key, default_value); }

  static std::string ServerUrl() { return Get(ServerUrlKey); }
  static std::string ClientKey() { return Get(ClientKeyKey); }
  static bool AdsEnabled() { return GetBool(AdsEnabledKey, false); }
  static core::AdSettings BuildAdSettings() { return Table().BuildAdSettings(); }

  // Replaces the build's values of these keys. Throws InvalidOperationException
  // once the table has been read, since it never changes after it is built.
  static void LayOver(const ConfigTable::Entries& values);

 private:
  static const ConfigTable& Table();
};

// The key/value pairs this build configures (before the host's values).
ConfigTable::Entries BuildTimeConfiguration();

}  // namespace cantivale::app
