// The user and installation state kept on the device between runs: the chosen
// music service, the installation id, the device credential the backend
// issues, and the backend address in use. Every read and write goes to the
// stores; nothing is cached here.
//
//   AppSettings settings(preferences, secure_storage);
//   settings.SetSelectedServiceKey("spotify");
//   std::string id = settings.DeviceId();
//
// The device credential is a secret: it lives in secure storage only and is
// never logged or shown (DeviceId shows only its part before the first dot).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/value_types.hpp"
#include "platform/native/preferences.hpp"
#include "platform/native/secure_storage.hpp"

namespace cantivale::app {

class AppSettings {
 public:
  static constexpr std::string_view SelectedServiceKeyName = "selected_service";
  static constexpr std::string_view InstallationIdKeyName = "installation_id";
  // The device credential's key, in secure storage and, from older versions
  // of the app, in the preferences.
  static constexpr std::string_view DeviceCredentialKeyName = "device_credential";

  // The backend address in use is the configured one unless another is given
  // (tests point it at their own fake backend).
  AppSettings(std::shared_ptr<platform::IPreferences> preferences,
              std::shared_ptr<platform::ISecureStorage> secure_storage, std::string server_url = DefaultServerUrl());

  // The chosen music service's key (or the preview's); absent when none was chosen.
  core::Text SelectedServiceKey() const;
  // An absent key removes the choice.
  void SetSelectedServiceKey(const core::Text& key);

  // A random GUID in 32-digit form, created and stored on first use, then never changed.
  std::string InstallationId();

  // The backend's device secret, or nothing before the first token exchange.
  // A credential that an older version kept in the preferences is moved into
  // secure storage on first read; the plain copy is removed only after the
  // secure write has succeeded, and by any read that finds the secure copy.
  core::Text DeviceCredential();
  // An absent credential removes the stored one.
  void SetDeviceCredential(const core::Text& credential);

  // The device credential's part before its first dot, else the installation id.
  std::string DeviceId();

  // The backend base address in use.
  const std::string& ServerUrl() const { return server_url_; }
  // The configured backend base address, or the empty string.
  static std::string DefaultServerUrl();
  // Whether the address in use is one the backend client will talk to
  // (https, or http to this machine).
  bool HasValidServerUrl() const;

  // The configured client key, or the empty string.
  std::string ClientKey() const;

 private:
  std::shared_ptr<platform::IPreferences> preferences_;
  std::shared_ptr<platform::ISecureStorage> secure_storage_;
  std::string server_url_;
};

}  // namespace cantivale::app
