// The configuration this build carries. The client key is the development
// key the fake backend accepts, and the ad unit ids are the built-in ones; a
// release build sets its own values here.
#include "app/settings/app_config.hpp"

namespace cantivale::app {

ConfigTable::Entries BuildTimeConfiguration() {
  return {
      {std::string(AppConfig::ServerUrlKey), "http://127.0.0.1:8787"},
      {std::string(AppConfig::ClientKeyKey), "cantivale-dev-client"},
      {std::string(AppConfig::AdsEnabledKey), "false"},
      {std::string(AppConfig::BannerUnitIdKey), std::string(AppConfig::DefaultBannerUnitId)},
      {std::string(AppConfig::InterstitialUnitIdKey), std::string(AppConfig::DefaultInterstitialUnitId)},
  };
}

}  // namespace cantivale::app
