/*
 * Registers browser-backed implementations of the platform interfaces. Services that need nothing
 * from the provider are made here as instances; those that need the script runtime or the UI
 * executor are factories that fetch them from the provider. The web view supplies the window, and
 * its events keep the audio and the picker informed about the connected page.
 */
#include "host/browser_services.hpp"

#include <memory>

#include "host/browser_ad_screen.hpp"
#include "host/browser_audio.hpp"
#include "host/browser_banner_host.hpp"
#include "host/browser_haptics.hpp"
#include "host/browser_link_launcher.hpp"
#include "host/browser_media_picker.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/app_data.hpp"
#include "platform/native/app_info.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::host {

namespace {

using platform::ServiceProvider;

std::shared_ptr<platform::IScriptRuntime> Scripts(ServiceProvider& services) {
  return services.GetRequiredService<platform::IScriptRuntime>();
}

boost::asio::any_io_executor UiExecutor(ServiceProvider& services) {
  return services.GetRequiredService<platform::UiDispatcher>()->Executor();
}

}  // namespace

void AddBrowserServices(platform::ServiceCollection& services, BrowserWebView& web_view) {
  services.AddInstance<platform::IAppInfo>(std::make_shared<platform::AppInfo>());
  services.AddInstance<platform::IBannerHost>(std::make_shared<BrowserBannerHost>(web_view.Window()));
  services.AddInstance<platform::IAdScreen>(
      std::make_shared<BrowserAdScreen>(web_view.Window(), web_view.InterstitialClosed()));
  // The app says which apps count as installed; an app that says nothing has none.
  services.AddSingleton<platform::ILinkLauncher>([](ServiceProvider& sp) {
    auto installed = sp.GetService<platform::InstalledApps>();
    return std::make_shared<BrowserLinkLauncher>(Scripts(sp), installed ? *installed : platform::InstalledApps{});
  });
  // The factory refers to the web view, which must therefore still exist when the audio is first
  // asked for.
  services.AddSingleton<BrowserAudio>([&web_view](ServiceProvider& sp) {
    auto audio = std::make_shared<BrowserAudio>(Scripts(sp), UiExecutor(sp));
    // The subscription is never removed, so it holds the audio weakly: it does not prolong the
    // audio's life, and does nothing once the audio is gone.
    web_view.PageChanged().Subscribe([weak = std::weak_ptr(audio)] {
      if (auto alive = weak.lock()) alive->PageChanged();
    });
    return audio;
  });
  // This and the player factory below hand out the one BrowserAudio registered above, so session
  // and players share its state and its page-change notice. Making a new object in either would
  // split them.
  services.AddSingleton<platform::IAudioSession>(
      [](ServiceProvider& sp) { return sp.GetRequiredService<BrowserAudio>(); });
  services.AddSingleton<platform::IMediaPlayerFactory>(
      [](ServiceProvider& sp) { return sp.GetRequiredService<BrowserAudio>(); });
  // Made at once, so that it hears the first page's report of its camera.
  auto picker = std::make_shared<BrowserMediaPicker>(web_view.Scripts(), platform::AppDataDirectory() / "picked");
  // The handler shares ownership of the picker with the registration below, so both act on the
  // same object and a report can't reach a destroyed one.
  web_view.CaptureSupportReported().Subscribe([picker](bool supported) { picker->SetCaptureSupported(supported); });
  services.AddInstance<platform::IMediaPicker>(picker);
  services.AddSingleton<platform::IHaptics>(
      [](ServiceProvider& sp) { return std::make_shared<BrowserHaptics>(Scripts(sp), UiExecutor(sp)); });
}

}  // namespace cantivale::host
