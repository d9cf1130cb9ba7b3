#include "host/send_rate_floor.hpp"

namespace cantivale::host {

void SendRateFloor::Sent(std::size_t bytes, Clock::time_point now) {
  sent_in_window_ += bytes;
  if (sent_in_window_ < min_bytes_) return;
  // The window's share is in: a new window starts now.
  window_start_ = now;
  sent_in_window_ = 0;
}

}  // namespace cantivale::host
