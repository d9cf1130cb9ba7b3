// The link launcher in the browser: http and https links open in a new tab
// through the page's openLink script function, which clears the new tab's
// opener; any other scheme never reaches the browser and counts as not
// opened, so callers fall back to the web link. Whether a link can be opened
// is answered here: web links always, an app's scheme when app-host was told
// that app is installed.
//
//   BrowserLinkLauncher launcher(scripts, installed_apps);
//   bool opened = co_await launcher.OpenAsync(boost::urls::url("https://open.spotify.com/track/x"));
#pragma once

#include <memory>
#include <string_view>

#include "platform/native/installed_apps.hpp"
#include "platform/native/link_launcher.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserLinkLauncher : public platform::ILinkLauncher {
 public:
  static constexpr std::string_view OpenLinkFunction = "cantivale.openLink";

  BrowserLinkLauncher(std::shared_ptr<platform::IScriptRuntime> scripts, platform::InstalledApps installed)
      : scripts_(std::move(scripts)), installed_(std::move(installed)) {}

  platform::Task<bool> CanOpenAsync(boost::urls::url uri) override;
  platform::Task<bool> OpenAsync(boost::urls::url uri) override;

 private:
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  platform::InstalledApps installed_;
};

}  // namespace cantivale::host
