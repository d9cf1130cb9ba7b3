#include "host/browser_services.hpp"

#include <memory>

#include "host/browser_banner_host.hpp"
#include "platform/native/app_info.hpp"

namespace cantivale::host {

void AddBrowserServices(platform::ServiceCollection& services, BrowserWebView& web_view) {
  services.AddInstance<platform::IAppInfo>(std::make_shared<platform::AppInfo>());
  services.AddInstance<platform::IBannerHost>(std::make_shared<BrowserBannerHost>(web_view.Window()));
}

}  // namespace cantivale::host
