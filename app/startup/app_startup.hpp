// How the app comes up: lays the host's values over the build configuration,
// registers the app's services in order with their lifetimes, creates the
// App object once they are built, and renders Routes as the web view's root.
//
//   extern "C" void CantivaleAppEntry(const HostEnvironment& environment, AppDescription& app) {
//     app = AppStartup::CreateApp(environment);
//   }
#pragma once

#include <string>
#include <vector>

#include "app/settings/config_table.hpp"
#include "platform/native/installed_apps.hpp"
#include "platform/runtime/app_entry.hpp"
#include "platform/services/service_collection.hpp"

namespace cantivale::app {

struct AppStartup {
  // Throws std::invalid_argument when the environment names an unknown music
  // service among the installed apps.
  static platform::AppDescription CreateApp(const platform::HostEnvironment& environment);

  // The build configuration values that the host's options replace.
  static ConfigTable::Entries HostConfiguration(const platform::HostEnvironment& environment);

  // The app's registrations after the host's own, in start-up order. With
  // advertising off the plug-in is not registered and the inert service is.
  static void AddServices(platform::ServiceCollection& services, bool ads_enabled);

  // The schemes of the named services' apps; throws std::invalid_argument
  // for a name that is no catalogue service.
  static platform::InstalledApps InstalledAppsOf(const std::vector<std::string>& service_keys);
};

}  // namespace cantivale::app
