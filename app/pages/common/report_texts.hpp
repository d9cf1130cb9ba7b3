// The answers to a song report. The declined text and the texts for a report
// that sent nothing are the same on every page; a page words the other
// outcomes, an outcome it does not know among them, itself. A report sends
// nothing for a preview or without a link the backend knows, and then says
// so rather than thanking the player.
//
//   snackbar.Add(std::string(ReplyText(reply, page_wording, coordinator.IsPreview())), Severity::Info);
#pragma once

#include <optional>
#include <string_view>

#include "core/song_report.hpp"

namespace cantivale::app::report_texts {

// The card page's answer to an outcome it does not know.
inline constexpr std::string_view Generic = "Thanks for letting us know.";
inline constexpr std::string_view Declined = "This report was not accepted.";
inline constexpr std::string_view PreviewNotSent = "Previews cannot be reported, so nothing was sent.";
inline constexpr std::string_view NotSent = "This song cannot be reported, so nothing was sent.";

// A page's wording of the outcomes it words itself.
struct Wording {
  std::string_view Received;
  std::string_view Duplicate;
  std::string_view Corrected;
  std::string_view UnderReview;
  std::string_view Unknown;
};

// The text for a reply: the page's wording of its outcome or the declined
// text; without a reply (nothing was sent), why, for a preview or otherwise.
std::string_view ReplyText(const std::optional<core::SongReportResponse>& reply, const Wording& wording,
                           bool preview);

}  // namespace cantivale::app::report_texts
