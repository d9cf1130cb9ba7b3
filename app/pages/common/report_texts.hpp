// The answers to a song report. The declined and the generic text are the
// same on every page; a page words the other outcomes itself. The generic
// text also shows when nothing could be reported, so it claims no report.
//
//   snackbar.Add(std::string(ReplyText(reply, page_wording)), Severity::Info);
#pragma once

#include <optional>
#include <string_view>

#include "core/song_report.hpp"

namespace cantivale::app::report_texts {

inline constexpr std::string_view Generic = "Thanks for letting us know.";
inline constexpr std::string_view Declined = "This report was not accepted.";

// A page's wording of the outcomes it words itself.
struct Wording {
  std::string_view Received;
  std::string_view Duplicate;
  std::string_view Corrected;
  std::string_view UnderReview;
};

// The text for a reply: the page's wording of its outcome, the declined text,
// or the generic text for no reply and an outcome not known.
std::string_view ReplyText(const std::optional<core::SongReportResponse>& reply, const Wording& wording);

}  // namespace cantivale::app::report_texts
