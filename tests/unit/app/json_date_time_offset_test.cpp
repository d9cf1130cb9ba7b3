/*
 * Pins how DateTimeOffset turns ISO texts into a UTC instant plus an offset in minutes, and back
 * into text. Parse gives an empty result for a malformed text and clamps an instant the system
 * clock cannot hold. Format writes the local time of the stored offset, so both parts must survive
 * parsing.
 */
#include "app/json/date_time_offset.hpp"

#include <gtest/gtest.h>

namespace cantivale::app::json {
namespace {

using namespace std::chrono_literals;

// The offset is subtracted to reach UTC: 13:30 at +01:30 is 12:00 with 90 minutes, and 00:30 on 2
// March at +12:30 is noon the day before. A missing offset reads as UTC, and fraction digits past
// microseconds are cut, so .1234567 gives 123456.
TEST(DateTimeOffsetTest, ParsesIsoTextsToTheirInstant) {
  const auto noon_utc = std::chrono::sys_days(std::chrono::year(2025) / 3 / 1) + 12h;
  struct Case {
    const char* text;
    std::chrono::sys_time<std::chrono::microseconds> utc;
    int offset;
  };
  const Case cases[] = {
      {"2025-03-01T12:00:00Z", noon_utc, 0},
      {"2025-03-01T12:00:00+00:00", noon_utc, 0},
      {"2025-03-01T13:30:00+01:30", noon_utc, 90},
      {"2025-03-01T07:00:00-05:00", noon_utc, -300},
      {"2025-03-01T12:00", noon_utc, 0},
      {"2025-03-01T12:00:00.1234567Z", noon_utc + 123456us, 0},
      {"2025-03-01T12:00:00.5+00:00", noon_utc + 500ms, 0},
      {"2025-03-02T00:30:00+12:30", noon_utc, 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTimeOffset::Parse(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->UtcTime(), c.utc);
    EXPECT_EQ(parsed->OffsetMinutes, c.offset);
  }
}

// The whole text must match and name a real date and time: 30 February, hour 24, trailing
// characters and a bare decimal point are all refused.
TEST(DateTimeOffsetTest, RefusesTextsThatAreNoDateTime) {
  for (const char* text :
       {"", "2025-03-01", "2025-02-30T12:00:00Z", "2025-03-01T24:00:00Z", "2025-03-01T12:00:00+1",
        "2025-03-01T12:00:00Zx", "2025-3-01T12:00:00Z", "2025-03-01 12:00:00Z", "2025-03-01T12:00:00."}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTimeOffset::Parse(text));
  }
}

TEST(DateTimeOffsetTest, InstantsBeyondTheSystemClockAreClampedToItsEnds) {
  using Clock = std::chrono::system_clock;
  // The cast truncates toward zero, so both ends stay inside the clock's range when converted back
  // to its finer ticks.
  const auto latest = std::chrono::time_point_cast<std::chrono::microseconds>(Clock::time_point::max());
  const auto earliest = std::chrono::time_point_cast<std::chrono::microseconds>(Clock::time_point::min());
  struct Case {
    const char* text;
    std::chrono::sys_time<std::chrono::microseconds> utc;
  };
  const Case cases[] = {
      {"2263-01-01T00:00:00Z", latest},
      {"9999-12-31T23:59:59.999999-14:00", latest},
      {"1600-01-01T00:00:00+00:00", earliest},
      {"2262-01-01T00:00:00Z", std::chrono::sys_days(std::chrono::year(2262) / 1 / 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = DateTimeOffset::Parse(c.text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->UtcTime(), c.utc);
    // A token expiry is kept as a clock time; the conversion must not overflow.
    Clock::time_point expiry = parsed->UtcTime();
    EXPECT_EQ(expiry, Clock::time_point(c.utc));
  }
}

TEST(DateTimeOffsetTest, FormatsInTheLocalTimeOfItsOffset) {
  for (const char* text :
       {"2025-03-01T13:30:00+01:30", "1999-12-31T19:00:00-05:00", "2025-03-01T12:00:00.25+00:00"}) {
    EXPECT_EQ(DateTimeOffset::Parse(text)->Format(), text);
  }
  // FromUtc stores offset zero, which Format writes as +00:00 and not as Z.
  auto at = std::chrono::sys_days(std::chrono::year(2030) / 1 / 2) + 3h + 4min + 5s;
  EXPECT_EQ(DateTimeOffset::FromUtc(at).Format(), "2030-01-02T03:04:05+00:00");
}

}  // namespace
}  // namespace cantivale::app::json
