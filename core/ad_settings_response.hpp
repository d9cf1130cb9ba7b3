// The body of the backend's advertising-settings reply.
#pragma once

#include "core/ad_settings_patch.hpp"
#include "core/record.hpp"

#include <optional>

namespace cantivale::core {

struct AdSettingsResponse {
  std::optional<AdSettingsPatch> Ads;
  bool operator==(const AdSettingsResponse&) const = default;
};
CANTIVALE_RECORD(AdSettingsResponse, (Ads))

}  // namespace cantivale::core
