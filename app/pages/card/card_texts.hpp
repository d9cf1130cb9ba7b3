// The texts the card player page shows itself: messages of the card flow,
// the report replies, the service picker's detail lines and the page's own
// overlays. The screens' texts are in the screens.
#pragma once

#include <string>
#include <string_view>

#include "app/pages/common/report_texts.hpp"

namespace cantivale::app::card_texts {

// The card flow.
inline constexpr std::string_view CameraPermission =
    "Cantivale needs the camera to scan cards. Allow camera access in the settings, then try again.";
inline constexpr std::string_view Timeout = "The song is taking too long to get ready. Try again in a moment.";
inline constexpr std::string_view DefaultFailure = "This card could not be played.";
// An error the flow did not expect (a malformed reply, no page to scan over).
inline constexpr std::string_view Unexpected = "Something went wrong. Please scan the card again.";

// Replies to a song report; the declined one and those for a report that
// sent nothing are shared with the game page (report_texts.hpp).
inline constexpr std::string_view ReportCorrected = "Thanks! The card was corrected. Here is the right song.";
inline constexpr std::string_view ReportDuplicate = "You already reported this song. Thanks!";
inline constexpr std::string_view ReportReceived = "Thanks! Your report was received.";
inline constexpr std::string_view ReportUnderReview =
    "Thanks! Others reported this song too, so we are taking a closer look. The card will be fixed if it is wrong.";
inline constexpr report_texts::Wording ReportWording{ReportReceived, ReportDuplicate, ReportCorrected,
                                                     ReportUnderReview, report_texts::Generic};

// The service picker's detail lines and the store page.
inline std::string InstalledDetail(std::string_view name) {
  return "Opens songs in the " + std::string(name) + " app";
}
inline constexpr std::string_view BrowserDetail = "Plays in your browser, no app needed";
inline constexpr std::string_view InstallDetail = "App not installed";
inline constexpr std::string_view PreviewDetail = "Short previews play right in Cantivale";
inline std::string StorePageFailed(std::string_view name) {
  return "The app store page of " + std::string(name) + " could not be opened.";
}

// The page's header, error overlay and active-game prompt.
inline constexpr std::string_view SettingsLabel = "Settings";
inline constexpr std::string_view ErrorTitle = "Something went wrong";
inline constexpr std::string_view ErrorClose = "OK";
inline constexpr std::string_view ActiveGameLabel = "Game in progress";

}  // namespace cantivale::app::card_texts
