// The entry point of cantivale-app, which app-host looks up by name.

#include "app/startup/app_startup.hpp"
#include "platform/runtime/app_entry.hpp"

extern "C" __attribute__((visibility("default"))) void CantivaleAppEntry(
    const cantivale::platform::HostEnvironment& environment, cantivale::platform::AppDescription& app) {
  app = cantivale::app::AppStartup::CreateApp(environment);
}
