// A date and time with an offset from UTC, as the backend writes expiry times
// ("2025-03-01T13:30:00+00:00"). It keeps the instant and the offset it was
// written with; compare instants through UtcTime().
//
//   auto expires = DateTimeOffset::Parse("2025-03-01T14:30:00+01:00");
//   expires->UtcTime() > clock->UtcNow() + std::chrono::minutes(2);
//   DateTimeOffset::FromUtc(now).Format();  // "2025-03-01T12:30:00.25+00:00"
#pragma once

#include "core/record.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cantivale::app::json {

struct DateTimeOffset {
  // The instant, in microseconds since 1970-01-01T00:00:00Z.
  std::int64_t UnixMicroseconds = 0;
  // The offset from UTC the instant is shown with.
  int OffsetMinutes = 0;

  static DateTimeOffset FromUtc(std::chrono::system_clock::time_point utc);

  // Reads ISO 8601 "YYYY-MM-DDTHH:MM[:SS[.fraction]][Z|+HH:MM|-HH:MM]"; a
  // text without an offset is taken as UTC. Nothing for any other text. An
  // instant the system clock cannot hold (before 1677 or after 2262) is
  // clamped to the clock's nearest end, so UtcTime() always converts to a
  // std::chrono::system_clock::time_point without overflow.
  static std::optional<DateTimeOffset> Parse(std::string_view text);

  std::chrono::sys_time<std::chrono::microseconds> UtcTime() const;

  // ISO 8601 in the local time of the offset, with the offset as "+HH:MM";
  // fractional seconds only when there are any.
  std::string Format() const;

  bool operator==(const DateTimeOffset&) const = default;
};
CANTIVALE_RECORD(DateTimeOffset, (UnixMicroseconds, OffsetMinutes, Format))

}  // namespace cantivale::app::json
