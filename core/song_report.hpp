// A report that a card plays the wrong song, and the server's reply to it.
#pragma once

#include "core/record.hpp"
#include "core/report_outcome.hpp"

namespace cantivale::core {

struct SongReportRequest {
  Text Code;
  Guid SongId{};
  Text ServiceKey;
  Text Url;
  bool operator==(const SongReportRequest&) const = default;
};
CANTIVALE_RECORD(SongReportRequest, (Code, SongId, ServiceKey, Url))

struct SongReportResponse {
  ReportOutcome Outcome = ReportOutcome::Recorded;
  Real Score;
  bool IsDuplicate = false;
  bool operator==(const SongReportResponse&) const = default;
};
CANTIVALE_RECORD(SongReportResponse, (Outcome, Score, IsDuplicate))

}  // namespace cantivale::core
