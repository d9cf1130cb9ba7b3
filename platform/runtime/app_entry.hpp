// The entry point of an app library (cantivale-app, or a test page set): the
// host that loads the library finds CantivaleAppEntry by name and calls it
// once on the UI thread, before anything renders. The entry fills in how to
// add the app's services, how to create the app object (its native pages),
// how to render the web view's root component and which style sheets the
// page needs.
//
//   extern "C" void CantivaleAppEntry(const HostEnvironment& environment, AppDescription& app) {
//     app.ConfigureServices = [](ServiceCollection& services) { services.AddSingleton<AppSettings>(); };
//     app.CreateApp = [](ServiceProvider& services) { return std::make_shared<App>(services); };
//     app.RenderRoot = [](Renderer& renderer) { renderer.RenderRoot<Routes>(); };
//     app.StyleSheets = {source_folder / "ui/app_theme.css"};
//   }
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/renderer.hpp"
#include "platform/services/service_collection.hpp"

namespace cantivale::platform {

// What the host was told on its command line that the app needs. The host
// also registers it as a service. What a phone's build or store would decide
// is laid over the app's build configuration; absent keeps the build's value.
struct HostEnvironment {
  std::filesystem::path AppDataFolder;
  std::optional<std::string> BackendAddress;
  std::optional<bool> AdsEnabled;
  // Names of the music services whose app counts as installed on this device.
  std::vector<std::string> InstalledApps;
};

struct AppDescription {
  // Adds the app's services; the host's own (navigation manager, script
  // runtime, the window, the UI dispatcher, the environment) are already in.
  std::function<void(ServiceCollection&)> ConfigureServices;
  // Creates the app object, with its window and native pages, once the
  // services are built; the host keeps it until the loop ends. Optional.
  std::function<std::shared_ptr<void>(ServiceProvider&)> CreateApp;
  // Renders the root component of the web view.
  std::function<void(Renderer&)> RenderRoot;
  // The style sheets of the app's components, in the order the page applies
  // them; the host serves each by its file name, which must be its own.
  std::vector<std::filesystem::path> StyleSheets;
};

// The name the host looks the entry up by.
inline constexpr const char* kAppEntryName = "CantivaleAppEntry";

}  // namespace cantivale::platform

extern "C" void CantivaleAppEntry(const cantivale::platform::HostEnvironment& environment,
                                  cantivale::platform::AppDescription& app);
