// Bounds how often a kind of log line is written, so that a peer that repeats
// a refused request cannot fill the log: at most Lines lines in each Period,
// counted from the first line of the period. A line written after some were
// held back says how many.
//
//   LogThrottle throttle(10, std::chrono::seconds(10));
//   if (auto held_back = throttle.Admit(std::chrono::steady_clock::now())) {
//     std::clog << "refused ..." << HeldBackNote(*held_back) << "\n";
//   }
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace cantivale::host {

class LogThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  LogThrottle(std::size_t lines, Clock::duration period) : lines_(lines), period_(period) {}

  // Nothing when the line is to be held back; else how many lines were held
  // back since the last one written.
  std::optional<std::size_t> Admit(Clock::time_point now);

 private:
  std::size_t lines_;
  Clock::duration period_;
  std::optional<Clock::time_point> period_start_;
  std::size_t written_ = 0;
  std::size_t held_back_ = 0;
};

// "" for none; else " (N more not logged)".
std::string HeldBackNote(std::size_t held_back);

}  // namespace cantivale::host
