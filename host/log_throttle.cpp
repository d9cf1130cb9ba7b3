/*
 * Counts written lines per period and, across periods, those held back.
 */
#include "host/log_throttle.hpp"

#include <utility>

namespace cantivale::host {

std::optional<std::size_t> LogThrottle::Admit(Clock::time_point now) {
  if (!period_start_ || now - *period_start_ >= period_) {
    period_start_ = now;
    written_ = 0;
  }
  if (written_ == lines_) {
    ++held_back_;
    return std::nullopt;
  }
  ++written_;
  // Reports the count and clears it, so each held-back line is told once: after 25 calls in a
  // period of 10 lines, the next admitted line returns 15.
  return std::exchange(held_back_, 0);
}

std::string HeldBackNote(std::size_t held_back) {
  return held_back == 0 ? std::string() : " (" + std::to_string(held_back) + " more not logged)";
}

}  // namespace cantivale::host
