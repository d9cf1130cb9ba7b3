/*
 * Works out the folder path afresh on each call. A chosen folder is returned as it stands, without
 * the "cantivale" subfolder that the other cases add.
 */
#include "platform/native/app_data.hpp"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>

namespace cantivale::platform {

namespace {

std::filesystem::path HomeDirectory() {
  // An empty HOME counts as unset.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  throw std::runtime_error("The home folder of the user is unknown.");
}

std::optional<std::filesystem::path>& ChosenFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

}  // namespace

std::filesystem::path AppDataDirectory() {
  if (ChosenFolder()) return *ChosenFolder();
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A relative value would depend on the working directory, so it is ignored like an unset one; an
  // empty value is not absolute either.
  std::filesystem::path base = data_home && std::filesystem::path(data_home).is_absolute()
                                   ? std::filesystem::path(data_home)
                                   : HomeDirectory() / ".local" / "share";
  return base / "cantivale";
}

void SetAppDataDirectory(std::filesystem::path folder) { ChosenFolder() = std::move(folder); }

}  // namespace cantivale::platform
