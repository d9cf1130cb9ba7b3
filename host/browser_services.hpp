// The native services of the phone, backed by the browser that shows the
// app: app information, the banner slot, and (as they come) the link
// launcher, audio, haptics and the photo picker. app-host registers them
// before the app adds its own.
//
//   AddBrowserServices(services, *web_view);
#pragma once

#include "host/browser_web_view.hpp"
#include "platform/services/service_collection.hpp"

namespace cantivale::host {

void AddBrowserServices(platform::ServiceCollection& services, BrowserWebView& web_view);

}  // namespace cantivale::host
