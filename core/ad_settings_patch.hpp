// The server's changes to the advertising settings: each present member
// replaces the current value, each absent one keeps it.
#pragma once

#include "core/record.hpp"

#include <cstdint>
#include <optional>

namespace cantivale::core {

struct AdSettingsPatch {
  std::optional<bool> BannerEnabled;
  std::optional<bool> InterstitialEnabled;
  std::optional<std::int32_t> InterstitialInterval;
  bool operator==(const AdSettingsPatch&) const = default;
};
CANTIVALE_RECORD(AdSettingsPatch, (BannerEnabled, InterstitialEnabled, InterstitialInterval))

}  // namespace cantivale::core
