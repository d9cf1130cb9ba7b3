// Key-value preferences: small texts the app keeps between runs (the chosen
// service, the installation id, saved players, the advertising patch).
//
//   auto& prefs = provider.GetRequiredService<IPreferences>();
//   prefs->Set("selected_service", "spotify");
//   std::string key = prefs->Get("selected_service").value_or("");
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/text_store_file.hpp"

namespace cantivale::platform {

class IPreferences {
 public:
  virtual ~IPreferences() = default;
  // The text stored under the key, or nothing.
  virtual std::optional<std::string> Get(std::string_view key) const = 0;
  virtual void Set(std::string_view key, std::string value) = 0;
  // Removing a key that is not there does nothing.
  virtual void Remove(std::string_view key) = 0;
  virtual bool ContainsKey(std::string_view key) const = 0;
};

// Preferences in a JSON file of the app-data folder, replaced atomically on
// every change; content that cannot be read counts as no preferences.
class FilePreferences : public IPreferences {
 public:
  // The preferences file of the app-data folder.
  FilePreferences();
  explicit FilePreferences(std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) const override { return store_.Get(key); }
  void Set(std::string_view key, std::string value) override { store_.Set(key, std::move(value)); }
  void Remove(std::string_view key) override { store_.Remove(key); }
  bool ContainsKey(std::string_view key) const override { return store_.ContainsKey(key); }

 private:
  TextStoreFile store_;
};

}  // namespace cantivale::platform
