/*
 * Feeds the throttle made-up time points, so nothing here waits. Admit yields the count of lines
 * held back since the last admitted one, or nullopt when the line must be dropped.
 */
#include "host/log_throttle.hpp"

#include <gtest/gtest.h>

namespace cantivale::host {
namespace {

using namespace std::chrono_literals;

TEST(LogThrottleTest, WritesAtMostTheLinesOfAPeriodAndThenSaysHowManyWereHeldBack) {
  LogThrottle throttle(2, 10s);
  const LogThrottle::Clock::time_point start{};
  EXPECT_EQ(throttle.Admit(start), 0u);
  EXPECT_EQ(throttle.Admit(start + 1s), 0u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(throttle.Admit(start + 9s), std::nullopt);
  // A period of 10s excludes its end: start + 10s opens the next one. The count is handed over
  // once, so the next line gets 0.
  EXPECT_EQ(throttle.Admit(start + 10s), 5u) << "a new period starts with a note of the lines held back";
  EXPECT_EQ(throttle.Admit(start + 11s), 0u);
  EXPECT_EQ(throttle.Admit(start + 12s), std::nullopt);

  EXPECT_EQ(HeldBackNote(0), "");
  EXPECT_EQ(HeldBackNote(5), " (5 more not logged)");
}

}  // namespace
}  // namespace cantivale::host
