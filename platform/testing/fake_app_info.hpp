// App information for tests: a version text chosen by the test, and a count
// of the requests to open the app's settings page.
//
//   auto info = std::make_shared<FakeAppInfo>();
//   info->Version = "2.5.0";
#pragma once

#include <string>

#include "platform/native/app_info.hpp"

namespace cantivale::platform {

class FakeAppInfo : public IAppInfo {
 public:
  std::string VersionString() const override { return Version; }
  void ShowSettingsUI() override { ++SettingsUiRequests; }

  std::string Version = "1.0.0";
  int SettingsUiRequests = 0;
};

}  // namespace cantivale::platform
