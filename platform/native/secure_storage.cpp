/*
 * Keeps secrets in secure_storage.json, a separate file from the preferences, unless the caller
 * names another path.
 */
#include "platform/native/secure_storage.hpp"

#include "platform/native/app_data.hpp"

namespace cantivale::platform {

FileSecureStorage::FileSecureStorage() : FileSecureStorage(AppDataDirectory() / "secure_storage.json") {}

FileSecureStorage::FileSecureStorage(std::filesystem::path file) : store_(std::move(file)) {}

}  // namespace cantivale::platform
