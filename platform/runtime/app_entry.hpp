// The entry point of an app library (cantivale-app, or a test page set): the
// host that loads the library finds CantivaleAppEntry by name and calls it
// once on the UI thread, before anything renders. The entry fills in how to
// add the app's services and how to render its root component.
//
//   extern "C" void CantivaleAppEntry(const HostEnvironment& environment, AppDescription& app) {
//     app.ConfigureServices = [](ServiceCollection& services) { services.AddSingleton<AppSettings>(); };
//     app.RenderRoot = [](Renderer& renderer) { renderer.RenderRoot<Routes>(); };
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/renderer.hpp"
#include "platform/services/service_collection.hpp"

namespace cantivale::platform {

// What the host was told on its command line that the app needs. The host
// also registers it as a service.
struct HostEnvironment {
  std::filesystem::path AppDataFolder;
  std::string BackendAddress;
};

struct AppDescription {
  // Adds the app's services; the host's own (navigation manager, script
  // runtime, the window, the UI dispatcher, the environment) are already in.
  std::function<void(ServiceCollection&)> ConfigureServices;
  // Renders the root component of the web view.
  std::function<void(Renderer&)> RenderRoot;
};

// The name the host looks the entry up by.
inline constexpr const char* kAppEntryName = "CantivaleAppEntry";

}  // namespace cantivale::platform

extern "C" void CantivaleAppEntry(const cantivale::platform::HostEnvironment& environment,
                                  cantivale::platform::AppDescription& app);
