/*
 * Tells whether an interstitial is due; with unchanged settings it stays due past the interval
 * until Count is reset.
 */
#include "core/interstitial_counter.hpp"

namespace cantivale::core {

bool InterstitialCounter::IsDue(const AdSettings& settings) const {
  return settings.InterstitialEnabled && Count >= settings.Normalize().InterstitialInterval;
}

}  // namespace cantivale::core
