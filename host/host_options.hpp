// What app-host is told on its command line: where to listen, which app
// library to load, where the app keeps its files, and what a phone's build or
// store would decide (backend address, advertising, installed music apps),
// laid over the app's build configuration. Absent values keep the build's.
//
//   auto parsed = ParseHostOptions(argc, argv, defaults);
//   if (parsed.ShowHelp) { std::cout << HostOptionsHelp(defaults); return 0; }
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cantivale::host {

struct HostOptions {
  // 0 lets the system pick a free port.
  std::uint16_t Port = 0;
  std::string Address = "127.0.0.1";
  bool OpenBrowser = false;
  std::filesystem::path AppDataFolder;
  std::filesystem::path AppLibrary;
  std::optional<std::string> BackendAddress;
  std::optional<bool> AdsEnabled;
  std::vector<std::string> InstalledApps;
  bool ShowHelp = false;
};

// The defaults that depend on the environment: the app-data folder of the
// platform and the app library next to the executable.
struct HostDefaults {
  std::filesystem::path AppDataFolder;
  std::filesystem::path AppLibrary;
};

// Throws std::invalid_argument with a user-facing message for unknown options
// or malformed values.
HostOptions ParseHostOptions(int argc, const char* const argv[], const HostDefaults& defaults);

std::string HostOptionsHelp(const HostDefaults& defaults);

}  // namespace cantivale::host
