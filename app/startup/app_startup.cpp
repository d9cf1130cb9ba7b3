/*
 * Describes the app to the platform: CreateApp turns the host's options into configuration and
 * returns callbacks that register the services, build the App object and render the routes. Order
 * matters, because the first read of the configuration table fixes it, and the ConfigureServices
 * callback reads it to choose the advertising setup. The factories registered here fetch their
 * dependencies from the provider they are handed.
 */
#include "app/startup/app_startup.hpp"

#include <memory>
#include <stdexcept>

#include <boost/url/parse.hpp>

#include "app/ads/disabled_ad_service.hpp"
#include "app/ads/sdk_ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/music/music_app_launcher.hpp"
#include "app/music/music_service_provider.hpp"
#include "app/music/null_external_playback_hook.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
#include "app/players/player_store.hpp"
#include "app/scanner/barcode_scanner_service.hpp"
#include "app/settings/app_config.hpp"
#include "app/settings/app_settings.hpp"
#include "app/settings/handoff_state.hpp"
#include "app/startup/app.hpp"
#include "app/startup/app_style_sheets.hpp"
#include "app/startup/routes.hpp"
#include "core/service_catalog.hpp"
#include "platform/ads/simulated_ad_plugin.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/native/app_data.hpp"
#include "platform/native/app_info.hpp"
#include "platform/native/audio_player.hpp"
#include "platform/native/http_client.hpp"
#include "platform/native/link_launcher.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/native/preferences.hpp"
#include "platform/native/secure_storage.hpp"
#include "platform/native/stored_file_addresses.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

namespace {

using platform::ServiceCollection;
using platform::ServiceProvider;

template <class T>
std::shared_ptr<T> Get(ServiceProvider& services) {
  return services.GetRequiredService<T>();
}

void AddAdvertising(ServiceCollection& services, bool ads_enabled) {
  // The choice is made once, at registration. With ads off no IAdPlugin is registered here, which
  // is why App asks for it with GetService and not GetRequiredService.
  if (!ads_enabled) {
    services.AddSingleton<IAdService>([](ServiceProvider& sp) {
      return std::make_shared<DisabledAdService>(Get<platform::IPreferences>(sp), Get<platform::UiDispatcher>(sp));
    });
    return;
  }
  services.AddSingleton<platform::IAdPlugin>([](ServiceProvider& sp) {
    // The ad screen is optional, hence GetService instead of the Get helper.
    return std::make_shared<platform::SimulatedAdPlugin>(Get<platform::UiDispatcher>(sp)->Executor(),
                                                         sp.GetService<platform::IAdScreen>());
  });
  services.AddSingleton<IAdService>([](ServiceProvider& sp) {
    return std::make_shared<SdkAdService>(Get<platform::IPreferences>(sp), Get<platform::UiDispatcher>(sp),
                                          Get<platform::IAdPlugin>(sp), Get<platform::IClock>(sp));
  });
}

}  // namespace

platform::AppDescription AppStartup::CreateApp(const platform::HostEnvironment& environment) {
  // Runs before the overlay, so an unknown service key throws while the configuration is still
  // untouched.
  const platform::InstalledApps installed = InstalledAppsOf(environment.InstalledApps);
  // Must come before anything reads AppConfig. LayOver throws once the table is built, even when
  // the host gives no values, so CreateApp cannot run again in the same process after a read.
  AppConfig::LayOver(HostConfiguration(environment));
  platform::AppDescription app;
  // Captures the list by value, because the callback may run after this function's locals are
  // gone.
  app.ConfigureServices = [installed](ServiceCollection& services) {
    services.AddInstance(std::make_shared<platform::InstalledApps>(installed));
    AddServices(services, AppConfig::AdsEnabled());
  };
  // The shared_ptr<void> hides the type from the platform but still destroys the App properly,
  // since the deleter was fixed by make_shared.
  app.CreateApp = [](ServiceProvider& services) -> std::shared_ptr<void> { return std::make_shared<App>(services); };
  app.RenderRoot = [](platform::Renderer& renderer) { renderer.RenderRoot<Routes>(); };
  app.StyleSheets = AppStyleSheets();
  return app;
}

ConfigTable::Entries AppStartup::HostConfiguration(const platform::HostEnvironment& environment) {
  // An option the host leaves unset adds no entry, so the build's value stands. Setting ads to
  // false is different: it writes the text "false", which overrides a build that turns them on.
  ConfigTable::Entries values;
  if (environment.BackendAddress) values.emplace(AppConfig::ServerUrlKey, *environment.BackendAddress);
  if (environment.AdsEnabled) values.emplace(AppConfig::AdsEnabledKey, *environment.AdsEnabled ? "true" : "false");
  return values;
}

void AppStartup::AddServices(ServiceCollection& services, bool ads_enabled) {
  // The scanner view and the web view's services come with the host.
  platform::kit::UiServiceExtensions::AddUiComponents(services);
  // Both stores are constructed right here, during registration, unlike the services below that
  // are given as factories.
  services.AddInstance<platform::IPreferences>(std::make_shared<platform::FilePreferences>());
  services.AddInstance<platform::ISecureStorage>(std::make_shared<platform::FileSecureStorage>());
  services.AddSingleton<AppSettings>([](ServiceProvider& sp) {
    // Leaves out the server address, so the default argument reads it from AppConfig when this
    // factory runs, after the host's overlay.
    return std::make_shared<AppSettings>(Get<platform::IPreferences>(sp), Get<platform::ISecureStorage>(sp));
  });
  services.AddSingleton<IBarcodeScannerService, BarcodeScannerService>();
  services.AddSingleton<platform::HttpClient>(
      [](ServiceProvider& sp) { return std::make_shared<platform::HttpClient>(Get<platform::IClock>(sp)); });
  services.AddSingleton<ApiClient>([](ServiceProvider& sp) {
    return std::make_shared<ApiClient>(Get<platform::HttpClient>(sp), Get<AppSettings>(sp),
                                       Get<platform::IAppInfo>(sp), Get<platform::IClock>(sp));
  });
  services.AddSingleton<HandoffState>();
  services.AddSingleton<MusicAppLauncher>([](ServiceProvider& sp) {
    return std::make_shared<MusicAppLauncher>(Get<platform::ILinkLauncher>(sp), Get<platform::UiDispatcher>(sp));
  });
  services.AddSingleton<PlayerStore>([](ServiceProvider& sp) {
    return std::make_shared<PlayerStore>(Get<platform::IPreferences>(sp), Get<platform::IMediaPicker>(sp),
                                         Get<platform::IStoredFileAddresses>(sp), platform::AppDataDirectory());
  });
  services.AddSingleton<GameStore>(
      [](ServiceProvider& sp) { return std::make_shared<GameStore>(Get<ApiClient>(sp), GameStore::SharedRandom()); });
  services.AddSingleton<IExternalPlaybackHook, NullExternalPlaybackHook>();
  services.AddSingleton<IPreviewPlayer>([](ServiceProvider& sp) {
    return std::make_shared<PreviewPlayer>(Get<platform::IAudioSession>(sp), Get<platform::IMediaPlayerFactory>(sp),
                                           Get<platform::IClock>(sp));
  });
  // Registers one provider per catalog service under the same interface; the coordinator below
  // collects them with GetServices. Each key is copied into its factory, which then does not
  // depend on the loop variable. A catalog entry must have a key, since it is dereferenced
  // unchecked.
  for (const core::MusicService& service : *core::ServiceCatalog::Items()) {
    services.AddSingleton<IMusicServiceProvider>([key = *service.Key](ServiceProvider& sp) {
      return std::make_shared<MusicServiceProvider>(key, Get<IExternalPlaybackHook>(sp), Get<MusicAppLauncher>(sp));
    });
  }
  // Scoped, so each scope gets its own coordinator, while the stores, client and preview player it
  // uses are shared singletons.
  services.AddScoped<PlaybackCoordinator>([](ServiceProvider& sp) {
    return std::make_shared<PlaybackCoordinator>(sp.GetServices<IMusicServiceProvider>(), Get<AppSettings>(sp),
                                                 Get<ApiClient>(sp), Get<IPreviewPlayer>(sp));
  });
  AddAdvertising(services, ads_enabled);
}

platform::InstalledApps AppStartup::InstalledAppsOf(const std::vector<std::string>& service_keys) {
  platform::InstalledApps installed;
  for (const std::string& key : service_keys) {
    auto scheme = MusicAppLauncher::AppSchemes().find(key);
    // An unknown key stops start-up with a message listing the accepted names, instead of being
    // skipped. An empty list passes and yields no schemes.
    if (scheme == MusicAppLauncher::AppSchemes().end()) {
      std::string known;
      for (const auto& [name, _] : MusicAppLauncher::AppSchemes()) known += (known.empty() ? "" : ", ") + name;
      throw std::invalid_argument("'" + key + "' names no music service; the installed apps are named by: " + known);
    }
    installed.Schemes.insert(std::string(boost::urls::parse_uri(scheme->second)->scheme()));
  }
  return installed;
}

}  // namespace cantivale::app
