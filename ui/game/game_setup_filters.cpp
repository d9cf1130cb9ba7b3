// The song filters of the set-up screen: year bounds, decade chips and tags.
#include <charconv>
#include <cstdio>
#include <limits>

#include "platform/async/task.hpp"
#include "ui/game/game_setup_screen.hpp"
#include "ui/game/game_texts.hpp"

namespace cantivale::ui {

namespace {

constexpr std::string_view AllDecadesLabel = "All";
constexpr std::string_view DecadeSuffix = "s";

// The white space an integer may carry around it: tab to carriage return and the space.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A 32-bit integer with optional surrounding white space and a leading sign;
// nothing for any other text.
std::optional<int> ParseYear(std::string_view text) {
  while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // One sign has been removed by now. A second one must be refused here, because from_chars
  // accepts a minus itself and would read "--5" as -5, which the negation below would turn into 5.
  if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
  // Wider than int, so that the digits of -2147483648 fit before the sign is applied; the range is
  // checked only after that.
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "1990s" gives nothing instead of 1990.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

// 1990 gives "90s" and 2000 gives "00s". Adding 100 before the second remainder keeps a negative
// decade within two digits, which is all the buffer holds besides its end mark: -10 becomes 90.
std::string DecadeLabel(int decade) {
  char two_digits[3];
  std::snprintf(two_digits, sizeof two_digits, "%02d", ((decade % 100) + 100) % 100);
  return two_digits + std::string(DecadeSuffix);
}

}  // namespace

// Empty without a catalogue, so the loops of the two year lists below run only when Catalog can be
// dereferenced.
std::vector<int> GameSetupScreen::Decades() const {
  std::vector<int> decades;
  if (!Catalog || !Catalog->Decades) return decades;
  for (const auto& decade : *Catalog->Decades) decades.push_back(decade.Decade);
  return decades;
}

// With a MinYear of 1955 the decade 1950 is offered as 1955, while 1960 stays as it is.
std::vector<int> GameSetupScreen::YearFromOptions() const {
  std::vector<int> years;
  for (int decade : Decades())
    years.push_back(Catalog->MinYear && decade < *Catalog->MinYear ? *Catalog->MinYear : decade);
  return years;
}

// Offers the last year of each decade, cut to the catalogue: with a MaxYear of 2023, 2020 gives
// 2023 and not 2029.
std::vector<int> GameSetupScreen::YearToOptions() const {
  std::vector<int> years;
  for (int decade : Decades()) {
    years.push_back(Catalog->MaxYear && decade + 9 > *Catalog->MaxYear ? *Catalog->MaxYear : decade + 9);
  }
  return years;
}

// The all-decades chip comes first and exists even without a catalogue. Chip ranges are not cut to
// the catalogue's years as the year lists are.
std::vector<DecadeOption> GameSetupScreen::DecadeOptions() const {
  std::vector<DecadeOption> options{{std::string(AllDecadesLabel), std::nullopt, std::nullopt}};
  if (!Catalog || !Catalog->Decades) return options;
  for (const auto& decade : *Catalog->Decades) {
    if (decade.Count >= DecadeChipMinSongs)
      options.push_back({DecadeLabel(decade.Decade), decade.Decade, decade.Decade + 9});
  }
  return options;
}

// Both bounds must match exactly: 1990 to 1995 selects no chip of 1990 to 1999, and the
// all-decades chip needs both bounds unset.
bool GameSetupScreen::IsSelectedDecade(const DecadeOption& option) const {
  return Setup->YearFrom == option.From && Setup->YearTo == option.To;
}

std::string GameSetupScreen::FormatOptionalYear(std::optional<int> year) {
  return year ? std::to_string(*year) : std::string();
}

std::vector<core::TagCount> GameSetupScreen::VisibleTags() const {
  std::vector<core::TagCount> visible;
  if (!Catalog || !Catalog->Tags) return visible;
  const auto& tags = *Catalog->Tags;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const bool in_collapsed_list = static_cast<int>(i) < CollapsedTagCount;
    // A selected tag stays visible when the list collapses.
    if (show_all_tags_ || in_collapsed_list || (tags[i].Key && Setup->Tags.contains(*tags[i].Key))) {
      visible.push_back(tags[i]);
    }
  }
  return visible;
}

// The bound just entered wins. With 1980 to 1989 set, a start of 1995 clears the end; equal years
// are kept, and text that is no year clears the start.
platform::Task<void> GameSetupScreen::SetYearFrom(const std::string& text) {
  return Report(OnChanged, [&](GameSetup& next) {
    next.YearFrom = ParseYear(text);
    if (next.YearFrom && next.YearTo && *next.YearFrom > *next.YearTo) next.YearTo.reset();
  });
}

// The mirror case: with a start of 1980, an end of 1975 clears the start.
platform::Task<void> GameSetupScreen::SetYearTo(const std::string& text) {
  return Report(OnChanged, [&](GameSetup& next) {
    next.YearTo = ParseYear(text);
    if (next.YearFrom && next.YearTo && *next.YearFrom > *next.YearTo) next.YearFrom.reset();
  });
}

platform::Task<void> GameSetupScreen::SelectDecade(const DecadeOption& option) {
  return Report(OnChanged, [&](GameSetup& next) {
    next.YearFrom = option.From;
    next.YearTo = option.To;
  });
}

platform::Task<void> GameSetupScreen::ToggleTag(const std::string& key) {
  return Report(OnChanged, [&](GameSetup& next) {
    // erase returns how many keys it removed, so zero means the tag was not selected and has to be
    // added.
    if (!next.Tags.erase(key)) next.Tags.insert(key);
  });
}

platform::Task<void> GameSetupScreen::ClearTags() {
  return Report(OnChanged, [](GameSetup& next) { next.Tags.clear(); });
}

void GameSetupScreen::ToggleShowAllTags() { show_all_tags_ = !show_all_tags_; }

}  // namespace cantivale::ui
