// The music apps on the device: whether a service's app is installed, opening
// its page in the app store, and the link launcher calls that every open of
// the app goes through (always on the main thread). No operation here throws
// for a refused or failing open; it reports false.
//
//   bool installed = co_await launcher.IsAppInstalledAsync("spotify");
//   if (!installed) co_await launcher.OpenStorePageAsync("spotify");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/async/task_fwd.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/link_launcher.hpp"

namespace cantivale::app {

class MusicAppLauncher {
 public:
  using KeyedTexts = std::map<std::string, std::string, std::less<>>;

  MusicAppLauncher(std::shared_ptr<platform::ILinkLauncher> launcher,
                   std::shared_ptr<platform::UiDispatcher> dispatcher);

  // A link in each app's own scheme; its can-open test tells whether the app
  // is installed.
  static const KeyedTexts& AppSchemes();
  // Each app's identifier in the app store.
  static const KeyedTexts& StoreIds();
  // The services that play in the browser when their app is missing.
  static bool IsYouTubeKey(std::string_view key);

  // False for a key without an app (the preview among them).
  platform::Task<bool> IsAppInstalledAsync(std::string key);
  // Tries the store app's page first, then the store's web page.
  platform::Task<bool> OpenStorePageAsync(std::string key);
  platform::Task<bool> CanOpenAsync(std::string text);
  platform::Task<bool> OpenUrlAsync(std::string text);

 private:
  using LauncherCall = platform::Task<bool> (platform::ILinkLauncher::*)(boost::urls::url);

  platform::Task<bool> OnMainThreadAsync(std::string text, LauncherCall call);
  platform::Task<bool> CallLauncherAsync(std::string text, LauncherCall call);

  std::shared_ptr<platform::ILinkLauncher> launcher_;
  std::shared_ptr<platform::UiDispatcher> dispatcher_;
};

}  // namespace cantivale::app
