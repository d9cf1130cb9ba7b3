// The least pace at which a reply must go out: at least MinBytes in each
// Window, counted from the reply's start. A client that stops reading is cut
// off one window after the last one it kept up with, however much of the
// reply the socket buffers took at first; one that reads slowly but steadily
// keeps its connection.
//
//   SendRateFloor floor(64 * 1024, 1s, clock::now());
//   stream.expires_at(floor.Deadline());
//   ... write a piece of n bytes ...
//   floor.Sent(n, clock::now());
#pragma once

#include <chrono>
#include <cstddef>

namespace cantivale::host {

class SendRateFloor {
 public:
  using Clock = std::chrono::steady_clock;

  SendRateFloor(std::size_t min_bytes, Clock::duration window, Clock::time_point start)
      : min_bytes_(min_bytes), window_(window), window_start_(start) {}

  void Sent(std::size_t bytes, Clock::time_point now);
  // When the current window ends: the reply must have sent its share by then.
  Clock::time_point Deadline() const { return window_start_ + window_; }

 private:
  std::size_t min_bytes_;
  Clock::duration window_;
  Clock::time_point window_start_;
  std::size_t sent_in_window_ = 0;
};

}  // namespace cantivale::host
