#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>

#include "app/ads/disabled_ad_service.hpp"
#include "app/ads/sdk_ad_service.hpp"
#include "app/game/game_store.hpp"
#include "app/playback/music_service_provider_interface.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/players/player_store.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/handoff_state.hpp"
#include "app/startup/app_startup.hpp"
#include "core/service_catalog.hpp"
#include "host_fakes.hpp"
#include "platform/ads/ad_plugin.hpp"
#include "platform/native/app_data.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::app {
namespace {

// The host's own registrations with fakes, then the app's, as app-host does.
class StartupTest : public testing::Test {
 protected:
  StartupTest() { platform::SetAppDataDirectory(folder_); }
  ~StartupTest() override { std::filesystem::remove_all(folder_); }

  platform::ServiceProvider Build(bool ads_enabled) {
    platform::ServiceCollection services;
    AddHostFakes(services, loop_);
    AppStartup::AddServices(services, ads_enabled);
    return services.Build();
  }

  boost::asio::io_context loop_;
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("cantivale-startup-" + std::to_string(::getpid()));
};

TEST_F(StartupTest, AdvertisingSwitchPicksTheServiceAndRegistersThePluginOnlyWhenOn) {
  platform::ServiceProvider off = Build(false);
  EXPECT_NE(std::dynamic_pointer_cast<DisabledAdService>(off.GetRequiredService<IAdService>()), nullptr);
  EXPECT_EQ(off.GetService<platform::IAdPlugin>(), nullptr);

  platform::ServiceProvider on = Build(true);
  EXPECT_NE(std::dynamic_pointer_cast<SdkAdService>(on.GetRequiredService<IAdService>()), nullptr);
  EXPECT_NE(on.GetService<platform::IAdPlugin>(), nullptr);
}

TEST_F(StartupTest, OneProviderPerCatalogueServiceInCatalogueOrder) {
  platform::ServiceProvider services = Build(false);
  std::vector<std::string> keys;
  for (const auto& provider : services.GetServices<IMusicServiceProvider>()) keys.push_back(provider->Key());
  std::vector<std::string> catalogue;
  for (const auto& service : *core::ServiceCatalog::Items()) catalogue.push_back(*service.Key);
  EXPECT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys, catalogue);
}

TEST_F(StartupTest, PlaybackCoordinatorIsSharedInsideAScopeOnly) {
  platform::ServiceProvider services = Build(false);
  platform::ServiceScope web_view = services.CreateScope();
  platform::ServiceScope other = services.CreateScope();
  auto first = web_view.Provider().GetRequiredService<PlaybackCoordinator>();
  EXPECT_EQ(web_view.Provider().GetRequiredService<PlaybackCoordinator>(), first);
  EXPECT_NE(other.Provider().GetRequiredService<PlaybackCoordinator>(), first);
}

TEST_F(StartupTest, EveryAppServiceResolves) {
  platform::ServiceProvider services = Build(true);
  platform::ServiceScope scope = services.CreateScope();
  EXPECT_NO_THROW(scope.Provider().GetRequiredService<PlaybackCoordinator>());
  EXPECT_NO_THROW(services.GetRequiredService<GameStore>());
  EXPECT_NO_THROW(services.GetRequiredService<PlayerStore>());
  EXPECT_NO_THROW(services.GetRequiredService<HandoffState>());
}

TEST(StartupHostValuesTest, HostOptionsReplaceOnlyTheValuesTheyGive) {
  EXPECT_TRUE(AppStartup::HostConfiguration({}).empty());
  platform::HostEnvironment environment;
  environment.BackendAddress = "http://127.0.0.1:9000";
  environment.AdsEnabled = true;
  const ConfigTable table(AppStartup::HostConfiguration(environment));
  EXPECT_EQ(table.Get(AppConfig::ServerUrlKey), "http://127.0.0.1:9000");
  EXPECT_TRUE(table.GetBool(AppConfig::AdsEnabledKey, false));
  environment.AdsEnabled = false;
  EXPECT_FALSE(ConfigTable(AppStartup::HostConfiguration(environment)).GetBool(AppConfig::AdsEnabledKey, true));
}

TEST(StartupHostValuesTest, InstalledAppsAreTheSchemesOfTheNamedServices) {
  EXPECT_EQ(AppStartup::InstalledAppsOf({"spotify", "youtube_music", "apple_music"}).Schemes,
            (std::set<std::string>{"spotify", "youtubemusic", "music"}));
  EXPECT_TRUE(AppStartup::InstalledAppsOf({}).Schemes.empty());
  for (const char* unknown : {"preview", "Spotify", "tidal"}) {
    EXPECT_THROW(AppStartup::InstalledAppsOf({unknown}), std::invalid_argument) << unknown;
  }
}

}  // namespace
}  // namespace cantivale::app
