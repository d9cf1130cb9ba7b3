// Secure storage: secrets the app keeps between runs (the device credential
// the backend issues). Kept apart from the preferences, in a file that only
// the owner may read; nothing here logs or shows a value.
//
//   storage->Set("device_credential", credential);
//   std::optional<std::string> stored = storage->Get("device_credential");
//
// Reads and writes complete at once: the store is a small local file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/text_store_file.hpp"

namespace cantivale::platform {

class ISecureStorage {
 public:
  virtual ~ISecureStorage() = default;
  // The text stored under the key, or nothing.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  // Throws when the value could not be stored.
  virtual void Set(std::string_view key, std::string value) = 0;
  // Removing a key that is not there does nothing.
  virtual void Remove(std::string_view key) = 0;
};

// Secure storage in its own JSON file of the app-data folder, created with
// mode 0600 and replaced atomically on every change.
class FileSecureStorage : public ISecureStorage {
 public:
  // The secure-storage file of the app-data folder.
  FileSecureStorage();
  explicit FileSecureStorage(std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) const override { return store_.Get(key); }
  void Set(std::string_view key, std::string value) override { store_.Set(key, std::move(value)); }
  void Remove(std::string_view key) override { store_.Remove(key); }

 private:
  TextStoreFile store_;
};

}  // namespace cantivale::platform
