// The fixed wording of the game screens, in one place, with the two number
// helpers they share. Texts that several screens show (the progress line,
// the scores label) are defined once so the screens always agree.
//
//   texts::CardProgress(3, 10)          // "3 / 10 cards"
//   texts::Plural(1, "life", "lives")   // "life"
#pragma once

#include <string>
#include <string_view>

namespace cantivale::ui::texts {

// Shared by the turn-start, play, scoreboard and results screens.
inline constexpr std::string_view Space = " ";
inline constexpr std::string_view ProgressSeparator = " / ";
inline constexpr std::string_view CardsClosing = " cards";
inline constexpr std::string_view ScoresLabel = "Scores";
inline constexpr std::string_view ScoresIcon = "leaderboard";
// Follows a count without a plural rule, so it reads right for any number: "1 wrong".
inline constexpr std::string_view MistakesWord = "wrong";
inline constexpr std::string_view Period = ".";

// The singular word for exactly 1, the plural for every other number (0 too).
std::string_view Plural(int n, std::string_view singular, std::string_view plural);
// "3 / 10 cards": the progress line of the turn-start and play screens.
std::string CardProgress(int cards, int target);
// Decimal digits grouped by thousands with commas, the same on every machine: "12,345".
std::string GroupedNumber(int n);

// Set-up screen.
inline constexpr std::string_view BlankName = "Player";
inline constexpr std::string_view LoadingCatalog = "Loading the catalogue…";
inline constexpr std::string_view CatalogMissing = "A game needs the song catalogue: tap Try again above.";
inline constexpr std::string_view CountingSongs = "Counting the matching songs…";
inline constexpr std::string_view CountUnavailable = "The matching songs could not be counted.";
inline constexpr std::string_view TooFewSongs = "Too few songs match your filters.";
inline constexpr std::string_view MaybeTooFewSongs = " songs match: maybe not enough to reach the target.";
inline constexpr std::string_view MatchingSongs = " songs match your filters.";

// Timeline and play screen. The connecting text is shared by the gap labels and the hint.
inline constexpr std::string_view YearsConnector = " and ";

}  // namespace cantivale::ui::texts
