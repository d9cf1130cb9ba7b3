// App information: the app's version text (shown on the settings page and
// sent with the device-token request) and opening the app's page in the
// system settings (where the user grants a refused camera permission).
//
//   std::string version = app_info->VersionString();  // "1.0.0"
#pragma once

#include <string>

namespace cantivale::platform {

class IAppInfo {
 public:
  virtual ~IAppInfo() = default;
  virtual std::string VersionString() const = 0;
  virtual void ShowSettingsUI() = 0;
};

// The version is the project version the build was made from. The desktop has
// no per-app settings page, so ShowSettingsUI opens nothing; a host with such
// a page provides its own IAppInfo.
class AppInfo : public IAppInfo {
 public:
  std::string VersionString() const override;
  void ShowSettingsUI() override {}
};

}  // namespace cantivale::platform
