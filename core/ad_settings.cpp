/*
 * Builds new settings from a shared default and an optional patch; Apply passes its result through
 * Normalize with or without a patch.
 */
#include "core/ad_settings.hpp"

#include <algorithm>

namespace cantivale::core {

const AdSettings& AdSettings::Default() {
  static const AdSettings defaults{true, false, 10};
  return defaults;
}

AdSettings AdSettings::Normalize() const {
  return AdSettings{BannerEnabled, InterstitialEnabled,
                    std::clamp(InterstitialInterval, MinInterstitialInterval, MaxInterstitialInterval)};
}

AdSettings AdSettings::Apply(const std::optional<AdSettingsPatch>& patch) const {
  if (!patch) return Normalize();
  // A present false differs from an absent member, so a patch can switch banners off. A patched
  // interval of 1 ends as 3.
  return AdSettings{patch->BannerEnabled.value_or(BannerEnabled),
                    patch->InterstitialEnabled.value_or(InterstitialEnabled),
                    patch->InterstitialInterval.value_or(InterstitialInterval)}
      .Normalize();
}

}  // namespace cantivale::core
