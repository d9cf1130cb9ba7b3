// Whether banners and interstitial advertisements may be shown, and how many
// counted events lie between two interstitials. Values never change: Apply
// and Normalize return new settings.
//
//   auto settings = AdSettings::Default().Apply(AdSettingsPatch{{}, true, 1});
//   // banners on, interstitials on, interval 3 (clamped)
#pragma once

#include "core/ad_settings_patch.hpp"
#include "core/record.hpp"

#include <cstdint>
#include <optional>

namespace cantivale::core {

struct AdSettings {
  static constexpr std::int32_t MinInterstitialInterval = 3;
  static constexpr std::int32_t MaxInterstitialInterval = 100;

  bool BannerEnabled = false;
  bool InterstitialEnabled = false;
  std::int32_t InterstitialInterval = 0;

  // Banners on, interstitials off, interval 10.
  static const AdSettings& Default();

  bool AnyEnabled() const { return BannerEnabled || InterstitialEnabled; }

  // A copy with the interval clamped to 3..100.
  AdSettings Normalize() const;

  // These settings with the patch's present members laid over them, normalised.
  AdSettings Apply(const std::optional<AdSettingsPatch>& patch) const;

  bool operator==(const AdSettings&) const = default;
};
CANTIVALE_RECORD(AdSettings, (BannerEnabled, InterstitialEnabled, InterstitialInterval, AnyEnabled))

}  // namespace cantivale::core
