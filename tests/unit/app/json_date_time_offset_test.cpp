#include "app/json/date_time_offset.hpp"

#include <gtest/gtest.h>

namespace cantivale::app::json {
namespace {

using namespace std::chrono_literals;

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

TEST(DateTimeOffsetTest, RefusesTextsThatAreNoDateTime) {
  for (const char* text : {"", "2025-03-01", "2025-02-30T12:00:00Z", "2025-03-01T24:00:00Z", "2025-03-01T12:00:00+1",
                           "2025-03-01T12:00:00Zx", "2025-3-01T12:00:00Z", "2025-03-01 12:00:00Z", "2025-03-01T12:00:00."}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DateTimeOffset::Parse(text));
  }
}

TEST(DateTimeOffsetTest, FormatsInTheLocalTimeOfItsOffset) {
  for (const char* text : {"2025-03-01T13:30:00+01:30", "1999-12-31T19:00:00-05:00", "2025-03-01T12:00:00.25+00:00"}) {
    EXPECT_EQ(DateTimeOffset::Parse(text)->Format(), text);
  }
  auto at = std::chrono::sys_days(std::chrono::year(2030) / 1 / 2) + 3h + 4min + 5s;
  EXPECT_EQ(DateTimeOffset::FromUtc(at).Format(), "2030-01-02T03:04:05+00:00");
}

}  // namespace
}  // namespace cantivale::app::json
