// Runs a test's loop while the code under test waits on something outside
// it -- a server on loopback that answers in real time -- and, when a manual
// clock is given, moves that clock on whenever nothing else is ready, so poll
// intervals and debounces pass without sleeping.
//
//   LoopPump pump(r.Loop(), &r.Clock());
//   r.Click(r.Find("button.scan"));
//   ASSERT_TRUE(pump.Until([&] { return ShowsPlaying(); }));
//   pump.UntilQuiet();   // replies still on their way have come in
#pragma once

#include <chrono>
#include <functional>

#include <boost/asio/io_context.hpp>

#include "platform/testing/manual_clock.hpp"

namespace cantivale::platform {

class LoopPump {
 public:
  // Without a clock, time moves only as the test moves it.
  explicit LoopPump(boost::asio::io_context& loop, ManualClock* clock = nullptr,
                    std::chrono::milliseconds clock_step = std::chrono::milliseconds(250))
      : loop_(loop), clock_(clock), clock_step_(clock_step) {}

  // Runs until done holds; false when it did not within the limit.
  bool Until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10));
  // Runs until nothing has been ready for a while (no reply is on its way).
  void UntilQuiet();

 private:
  // Runs one ready handler or waits a little for one; moves the clock on when none came.
  bool Step(std::chrono::milliseconds wait);

  boost::asio::io_context& loop_;
  ManualClock* clock_;
  std::chrono::milliseconds clock_step_;
};

}  // namespace cantivale::platform
