/*
 * Loads a shared library, finds its entry function by name and calls it to fill in an app
 * description. The constructor stores an entry or throws, so Describe calls it unchecked.
 */
#include "host/app_library.hpp"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace cantivale::host {

AppLibrary::AppLibrary(const std::filesystem::path& file) {
  // RTLD_NOW makes an unresolved function fail here with a message, not at some later call.
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error("cannot load the app library: " + std::string(dlerror()));
  void* symbol = dlsym(handle, platform::kAppEntryName);
  if (symbol == nullptr) {
    throw std::runtime_error("the app library " + file.string() + " has no " + platform::kAppEntryName);
  }
  entry_ = reinterpret_cast<Entry>(symbol);
}

platform::AppDescription AppLibrary::Describe(const platform::HostEnvironment& environment) const {
  platform::AppDescription app;
  entry_(environment, app);
  if (!app.RenderRoot) throw std::runtime_error("the app library did not say how to render its root");
  return app;
}

}  // namespace cantivale::host
