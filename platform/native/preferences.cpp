/*
 * Keeps preferences in preferences.json of the app-data folder unless the caller names another
 * file.
 */
#include "platform/native/preferences.hpp"

#include "platform/native/app_data.hpp"

namespace cantivale::platform {

FilePreferences::FilePreferences() : FilePreferences(AppDataDirectory() / "preferences.json") {}

FilePreferences::FilePreferences(std::filesystem::path file) : store_(std::move(file)) {}

}  // namespace cantivale::platform
