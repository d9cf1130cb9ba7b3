/*
 * Settles a missing reply first, by the preview flag alone, so the switch can read the reply
 * freely. The switch then picks a text by outcome, and only a recorded report looks at the
 * duplicate flag.
 */
#include "app/pages/common/report_texts.hpp"

namespace cantivale::app::report_texts {

std::string_view ReplyText(const std::optional<core::SongReportResponse>& reply, const Wording& wording,
                           bool preview) {
  if (!reply) return preview ? PreviewNotSent : NotSent;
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
  // The switch has no default, so an outcome value outside its four cases lands here.
  return wording.Unknown;
}

}  // namespace cantivale::app::report_texts
