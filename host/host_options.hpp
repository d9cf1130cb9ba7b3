// What app-host is told on its command line: where to listen, which app
// library to load, where the app keeps its files and which backend it talks to.
//
//   auto parsed = ParseHostOptions(argc, argv);
//   if (parsed.ShowHelp) { std::cout << HostOptionsHelp(); return 0; }
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace cantivale::host {

struct HostOptions {
  // 0 lets the system pick a free port.
  std::uint16_t Port = 0;
  std::string Address = "127.0.0.1";
  bool OpenBrowser = false;
  std::filesystem::path AppDataFolder;
  std::string BackendAddress;
  std::filesystem::path AppLibrary;
  bool ShowHelp = false;
};

// The defaults that depend on the environment: the app-data folder of the
// platform, the app library next to the executable, the fake backend.
struct HostDefaults {
  std::filesystem::path AppDataFolder;
  std::filesystem::path AppLibrary;
  std::string BackendAddress;
};

// Throws std::invalid_argument with a user-facing message for unknown options
// or malformed values.
HostOptions ParseHostOptions(int argc, const char* const argv[], const HostDefaults& defaults);

std::string HostOptionsHelp(const HostDefaults& defaults);

}  // namespace cantivale::host
