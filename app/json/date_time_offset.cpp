/*
 * Converts between ISO 8601 text and an instant in UTC microseconds paired with an offset in
 * minutes. Parse moves one position through the text with small helpers that each consume what
 * they recognise, then checks ranges and the calendar, and only then subtracts the offset. Format
 * goes the other way, adding the offset back before it splits the instant into date and time. Bad
 * text gives an empty optional at each stage, not an exception.
 */
#include "app/json/date_time_offset.hpp"

#include <algorithm>
#include <cstdio>

namespace cantivale::app::json {
namespace {

using std::chrono::microseconds;

// Reads exactly `width` ASCII digits at `pos`, advancing it.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t width) {
  // The length is checked first, and pos moves only after all digits are read, so a failed read
  // leaves the position unchanged.
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < width; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += width;
  return value;
}

// A mismatch leaves pos alone, which lets Parse try 'T' and then 't' at the same place.
bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The fraction after a decimal point, in microseconds (digits beyond the sixth are cut).
std::optional<std::int64_t> Fraction(std::string_view text, std::size_t& pos) {
  std::size_t start = pos;
  std::int64_t micros = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    if (pos - start < 6) micros = micros * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos == start) return std::nullopt;
  // Pads short fractions to six digits: ".25" is read as 25 and becomes 250000, while ".1234567"
  // was already cut to 123456.
  for (std::size_t n = pos - start; n < 6; ++n) micros *= 10;
  return micros;
}

// The instants the system clock can hold (about 1677 to 2262), in
// microseconds; converting anything beyond them to a clock time would overflow.
constexpr std::int64_t kEarliestMicros =
    std::chrono::duration_cast<microseconds>(std::chrono::system_clock::time_point::min().time_since_epoch()).count();
// The cast cuts toward zero, so neither bound can fall outside the clock's range when its ticks
// are finer than a microsecond.
constexpr std::int64_t kLatestMicros =
    std::chrono::duration_cast<microseconds>(std::chrono::system_clock::time_point::max().time_since_epoch()).count();

// "Z", "+HH:MM", "-HH:MM", or nothing (UTC), in minutes.
std::optional<int> Offset(std::string_view text, std::size_t& pos) {
  if (pos == text.size()) return 0;
  if (text[pos] == 'Z' || text[pos] == 'z') {
    ++pos;
    return 0;
  }
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  int sign = text[pos++] == '-' ? -1 : 1;
  auto hours = Digits(text, pos, 2);
  if (!hours || !Expect(text, pos, ':')) return std::nullopt;
  auto minutes = Digits(text, pos, 2);
  if (!minutes || *hours > 14 || *minutes > 59) return std::nullopt;
  // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
  return sign * (*hours * 60 + *minutes);
}

}  // namespace

DateTimeOffset DateTimeOffset::FromUtc(std::chrono::system_clock::time_point utc) {
  // Ticks finer than a microsecond are dropped here, so converting back may not give exactly the
  // same time point.
  auto micros = std::chrono::duration_cast<microseconds>(utc.time_since_epoch());
  return DateTimeOffset{micros.count(), 0};
}

std::optional<DateTimeOffset> DateTimeOffset::Parse(std::string_view text) {
  std::size_t pos = 0;
  auto year = Digits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  auto month = Digits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  auto day = Digits(text, pos, 2);
  if (!day || (!Expect(text, pos, 'T') && !Expect(text, pos, 't'))) return std::nullopt;
  auto hour = Digits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  auto minute = Digits(text, pos, 2);
  if (!minute) return std::nullopt;
  std::optional<int> second = 0;
  std::optional<std::int64_t> fraction = 0;
  // Seconds may be left out and keep the preset 0, but a colon makes two digits compulsory, and a
  // point makes at least one more so. A failed read empties the optional, which is tested below.
  if (Expect(text, pos, ':')) {
    second = Digits(text, pos, 2);
    if (Expect(text, pos, '.')) fraction = Fraction(text, pos);
  }
  auto offset = Offset(text, pos);
  // Must come before the range checks, which read second without testing it. The comparison with
  // the text's size refuses anything left over after the offset.
  if (!second || !fraction || !offset || pos != text.size()) return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;

  std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  // The date type accepts any numbers, so without this test 2025-02-30 would roll over to March 2.
  if (!date.ok()) return std::nullopt;
  auto local = std::chrono::sys_days(date) + std::chrono::hours(*hour) + std::chrono::minutes(*minute) +
               std::chrono::seconds(*second) + microseconds(*fraction);
  // Local time is ahead of UTC for a positive offset, so 14:30 at +01:00 becomes 13:30.
  auto utc = local - std::chrono::minutes(*offset);
  std::int64_t micros = std::chrono::duration_cast<microseconds>(utc.time_since_epoch()).count();
  // Four-digit years fit easily in 64-bit microseconds, so the sum is exact before it is clamped;
  // a year 9999 expiry becomes the clock's latest instant and keeps its offset.
  return DateTimeOffset{std::clamp(micros, kEarliestMicros, kLatestMicros), *offset};
}

std::chrono::sys_time<microseconds> DateTimeOffset::UtcTime() const {
  return std::chrono::sys_time<microseconds>(microseconds(UnixMicroseconds));
}

std::string DateTimeOffset::Format() const {
  auto local = UtcTime() + std::chrono::minutes(OffsetMinutes);
  // Rounding down, not toward zero, keeps the time of day non-negative before 1970: one
  // microsecond before the epoch is 23:59:59.999999 on the previous day.
  auto days = std::chrono::floor<std::chrono::days>(local);
  std::chrono::year_month_day date(days);
  std::chrono::hh_mm_ss<microseconds> time(local - days);
  // Division and remainder need the absolute value: -330 is printed as a minus sign, then 05 and
  // 30.
  int offset = OffsetMinutes < 0 ? -OffsetMinutes : OffsetMinutes;

  char buffer[64];
  int length = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                             static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                             static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                             static_cast<int>(time.seconds().count()));
  std::string text(buffer, static_cast<std::size_t>(length));
  if (auto micros = time.subseconds().count(); micros != 0) {
    std::snprintf(buffer, sizeof buffer, ".%06lld", static_cast<long long>(micros));
    std::string fraction(buffer);
    // Turns ".250000" into ".25". Since micros is not zero, some digit other than 0 remains and
    // the point is never left bare.
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += fraction;
  }
  std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", OffsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text + buffer;
}

}  // namespace cantivale::app::json
