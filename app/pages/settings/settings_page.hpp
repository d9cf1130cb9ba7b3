// The settings page, opened from the card page's header: the advertising
// consent choices (when this build shows ads) and the app's version and
// device id; its back button returns to where the user came from. It keeps
// no state: every render reads the advertising service and the settings
// again, so the privacy button shows as soon as the consent rules ask for it.
// This header is also the page's route declaration: the router finds the
// page at Route.
//
//   routes.Add<SettingsPage>(SettingsPage::Route);
#pragma once

#include <memory>
#include <string_view>

#include "app/ads/ad_service.hpp"
#include "app/pages/common/page_addresses.hpp"
#include "app/settings/app_settings.hpp"
#include "platform/native/app_info.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::app {

class SettingsPage : public platform::ComponentBase {
 public:
  static constexpr std::string_view Route = page_addresses::Settings;
  // Where the back button goes when the history cannot step back: the card page.
  static constexpr std::string_view RootAddress = page_addresses::Card;
  static constexpr std::string_view Title = "Settings";

  platform::Task<void> NavigateBackAsync();

 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderHeader(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPrivacy(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderAbout(platform::RenderBuilder& b, platform::CallSite site = {});

  std::shared_ptr<IAdService> ads_;
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  std::shared_ptr<platform::NavigationManager> navigation_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<platform::IAppInfo> app_info_;
};

}  // namespace cantivale::app
