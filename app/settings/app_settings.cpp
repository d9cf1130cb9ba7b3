/*
 * Reads and writes the installation's state through two stores, preferences for plain values and
 * secure storage for the device credential. Some reads also write: InstallationId creates a
 * missing id, and DeviceCredential moves an old plain copy. DeviceId builds on both, so it can
 * trigger either write.
 */
#include "app/settings/app_settings.hpp"

#include "app/settings/app_config.hpp"
#include "app/settings/server_url_policy.hpp"
#include "core/guid.hpp"

namespace cantivale::app {

AppSettings::AppSettings(std::shared_ptr<platform::IPreferences> preferences,
                         std::shared_ptr<platform::ISecureStorage> secure_storage, std::string server_url)
    : preferences_(std::move(preferences)),
      secure_storage_(std::move(secure_storage)),
      server_url_(std::move(server_url)) {}

core::Text AppSettings::SelectedServiceKey() const { return preferences_->Get(SelectedServiceKeyName); }

void AppSettings::SetSelectedServiceKey(const core::Text& key) {
  if (key) {
    preferences_->Set(SelectedServiceKeyName, *key);
  } else {
    preferences_->Remove(SelectedServiceKeyName);
  }
}

std::string AppSettings::InstallationId() {
  std::string stored = preferences_->Get(InstallationIdKeyName).value_or("");
  // A stored empty string counts as no id and is replaced by a new one.
  if (!stored.empty()) return stored;
  std::string created = core::GuidTextN(core::NewGuid());
  preferences_->Set(InstallationIdKeyName, created);
  return created;
}

core::Text AppSettings::DeviceCredential() {
  if (core::Text secure = secure_storage_->Get(DeviceCredentialKeyName)) {
    // A move from the preferences that stopped after the secure write left
    // the plain copy behind.
    if (preferences_->ContainsKey(DeviceCredentialKeyName)) preferences_->Remove(DeviceCredentialKeyName);
    return secure;
  }
  core::Text legacy = preferences_->Get(DeviceCredentialKeyName);
  if (!legacy) return std::nullopt;
  // The order matters: if the secure write throws, the plain copy is still there for the next read
  // to move.
  secure_storage_->Set(DeviceCredentialKeyName, *legacy);
  preferences_->Remove(DeviceCredentialKeyName);
  return legacy;
}

void AppSettings::SetDeviceCredential(const core::Text& credential) {
  if (credential) {
    secure_storage_->Set(DeviceCredentialKeyName, *credential);
  } else {
    secure_storage_->Remove(DeviceCredentialKeyName);
  }
}

std::string AppSettings::DeviceId() {
  core::Text credential = DeviceCredential();
  if (credential) {
    auto dot = credential->find('.');
    // "abc.xyz" gives "abc". A credential with no dot, or with its dot first as in ".xyz", falls
    // through to the installation id, so an undotted secret is not returned whole.
    if (dot != std::string::npos && dot > 0) return credential->substr(0, dot);
  }
  return InstallationId();
}

std::string AppSettings::DefaultServerUrl() { return AppConfig::ServerUrl(); }

bool AppSettings::HasValidServerUrl() const { return ServerUrlPolicy::IsAllowed(ServerUrl()); }

std::string AppSettings::ClientKey() const { return AppConfig::ClientKey(); }

}  // namespace cantivale::app
