#include "app/pages/common/report_texts.hpp"

namespace cantivale::app::report_texts {

std::string_view ReplyText(const std::optional<core::SongReportResponse>& reply, const Wording& wording) {
  if (!reply) return Generic;
  switch (reply->Outcome) {
    case core::ReportOutcome::Recorded:
      return reply->IsDuplicate ? wording.Duplicate : wording.Received;
    case core::ReportOutcome::Declined:
      return Declined;
    case core::ReportOutcome::Corrected:
      return wording.Corrected;
    case core::ReportOutcome::UnderReview:
      return wording.UnderReview;
  }
  return Generic;
}

}  // namespace cantivale::app::report_texts
