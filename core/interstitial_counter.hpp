// Counts the events that lead to an interstitial advertisement (each song that
// becomes ready) and says when one is due. Used on the UI thread only.
//
//   counter.Increment();
//   if (counter.IsDue(settings)) { ShowInterstitial(); counter.Reset(); }
#pragma once

#include "core/ad_settings.hpp"

#include <cstdint>

namespace cantivale::core {

class InterstitialCounter {
 public:
  std::int32_t Count = 0;

  void Increment() { ++Count; }
  void Reset() { Count = 0; }

  // True when interstitials are on and Count has reached the normalised interval.
  bool IsDue(const AdSettings& settings) const;
};

}  // namespace cantivale::core
