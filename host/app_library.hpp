// Loads an app library (cantivale-app, or the end-to-end test pages) and asks
// its entry point for the app. The library stays loaded until the process
// ends, since the components and services it made live that long.
//
//   AppLibrary library(options.AppLibrary);
//   platform::AppDescription app = library.Describe(environment);
#pragma once

#include <filesystem>

#include "platform/runtime/app_entry.hpp"

namespace cantivale::host {

class AppLibrary {
 public:
  // Throws std::runtime_error naming the file and the loader's reason.
  explicit AppLibrary(const std::filesystem::path& file);

  platform::AppDescription Describe(const platform::HostEnvironment& environment) const;

 private:
  using Entry = decltype(&CantivaleAppEntry);
  Entry entry_ = nullptr;
};

}  // namespace cantivale::host
