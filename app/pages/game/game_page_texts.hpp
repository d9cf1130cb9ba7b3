// The game page's own wording: the quit prompt, the result button's labels
// and the messages of the set-up and turn flows. The screens' texts are the
// screens' own.
#pragma once

#include <string_view>

namespace cantivale::app::game_texts {

// Quit prompt.
inline constexpr std::string_view QuitLabel = "Leave the game?";
inline constexpr std::string_view QuitTitle = "Leave the game?";
inline constexpr std::string_view QuitExplanation =
    "Your game is kept: open the same mode again to go on where you left off.";
inline constexpr std::string_view KeepPlaying = "Keep playing";
inline constexpr std::string_view Leave = "Leave";
inline constexpr std::string_view EndGame = "End game";

// The result phase's main button.
inline constexpr std::string_view ShowResults = "Show results";
inline constexpr std::string_view NextTurnSolo = "Next song";
inline constexpr std::string_view NextTurnParty = "Next player";

// Set-up flow.
inline constexpr std::string_view CameraUnavailable = "This device cannot take photos.";
inline constexpr std::string_view PhotoPermission = "Allow access to your photos to add a picture.";
inline constexpr std::string_view PhotoNotSaved = "The photo could not be saved.";
inline constexpr std::string_view PhotoUnusable = "This photo could not be read. Try another one.";
inline constexpr std::string_view CatalogFailed = "The song catalogue could not be loaded.";
inline constexpr std::string_view StartFailed = "The game could not be started.";

// Turn flow.
inline constexpr std::string_view SongNotPlayable = "This song cannot be played. On to the next one.";
inline constexpr std::string_view NoLinkLead = "This song is not available on ";
inline constexpr std::string_view NoLinkClosing = ". On to the next one.";
inline constexpr std::string_view SeveralSongsFailed =
    "Several songs in a row could not be played. Place this card, skip it or try again.";
inline constexpr std::string_view SongFailed = "Something went wrong while loading the song.";
// The next songs did not come in and none is queued; each flow adds its way on.
inline constexpr std::string_view SongsNotLoaded = "The next songs could not be loaded.";
inline constexpr std::string_view DrawAgain = " Tap play to try again.";
inline constexpr std::string_view SkipAgain = " Tap skip to try again, or place this card.";
inline constexpr std::string_view ReportThanks = "Thank you! We will look at this song.";

}  // namespace cantivale::app::game_texts
