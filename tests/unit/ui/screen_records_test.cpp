/*
 * Checks the plain records behind the setup and playback screens: the game setup with its player
 * rows, the service option and the playback status. Setup cases run from a table that names the
 * expected outcome, and the messages themselves are fetched from the code, so a change of wording
 * does not break the tests. The remaining tests cover row identity, derived flags, equality,
 * hashing and text output.
 */
#include "ui/game_setup.hpp"
#include "ui/playback_status.hpp"
#include "ui/service_option.hpp"

#include "core/guid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cantivale::ui {
namespace {

enum class Expect { CanStart, TooFew, Duplicate };

struct SetupCase {
  const char* name;
  core::GameMode mode;
  std::vector<core::Text> names;
  Expect expect;
};

constexpr auto Party = core::GameMode::Party;
constexpr auto Solo = core::GameMode::Solo;

// Rows are added for blank and absent names as well, so a row's index equals the index of its
// name. Each row keeps the Id that its default construction gave it.
GameSetup MakeSetup(core::GameMode mode, const std::vector<core::Text>& names) {
  GameSetup setup;
  setup.Mode = mode;
  for (const auto& name : names) {
    PlayerEntry entry;
    entry.Name = name;
    setup.Players.push_back(entry);
  }
  return setup;
}

TEST(GameSetup, StartsAsAnEmptyPartyGame) {
  GameSetup setup;
  EXPECT_EQ(setup.Mode, Party);
  EXPECT_TRUE(setup.Players.empty());
  EXPECT_FALSE(setup.YearFrom || setup.YearTo);
  EXPECT_TRUE(setup.Tags.empty());
  EXPECT_EQ(setup.TargetCards, 10);
  EXPECT_EQ(setup.MaxMistakes, 0);
  EXPECT_EQ(setup.MinPlayers(), 2);
  EXPECT_EQ(setup.MaxPlayers(), 10);
  // An empty party and a party of one give the same message, so the text does not depend on how
  // many players are missing.
  EXPECT_EQ(setup.ValidationMessage(), MakeSetup(Party, {"Anna"}).ValidationMessage());
}

TEST(GameSetup, ValidationNamesTheFirstFailingRule) {
  const std::vector<SetupCase> cases = {
      {"party with one blank row", Party, {"Anna", " \t"}, Expect::TooFew},
      {"party with an absent name", Party, {"Anna", std::nullopt}, Expect::TooFew},
      {"party with two names", Party, {"Anna", "Ben"}, Expect::CanStart},
      {"names equal ignoring case and spaces", Party, {"Anna", " ANNA"}, Expect::Duplicate},
      {"names that only look alike", Party, {"Anna", "Anne"}, Expect::CanStart},
      {"blank rows do not count as duplicates", Party, {"Anna", "", "Ben", ""}, Expect::CanStart},
      {"solo with one name", Solo, {"Anna"}, Expect::CanStart},
      {"solo with a blank name", Solo, {""}, Expect::TooFew},
  };
  const auto party_too_few = MakeSetup(Party, {}).ValidationMessage();
  const auto solo_too_few = MakeSetup(Solo, {}).ValidationMessage();
  const auto duplicate = MakeSetup(Party, {"A", "a"}).ValidationMessage();
  // Without this check, a missing reference message would equal the empty result of a valid setup
  // and the cases below could pass wrongly.
  ASSERT_TRUE(party_too_few && solo_too_few && duplicate);
  EXPECT_NE(party_too_few, solo_too_few);
  EXPECT_NE(party_too_few, duplicate);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto setup = MakeSetup(c.mode, c.names);
    auto message = setup.ValidationMessage();
    switch (c.expect) {
      case Expect::CanStart:
        EXPECT_EQ(message, std::nullopt);
        break;
      case Expect::TooFew:
        // The too-few message depends on the mode, because solo needs one name and party needs
        // two.
        EXPECT_EQ(message, c.mode == Party ? party_too_few : solo_too_few);
        break;
      case Expect::Duplicate:
        EXPECT_EQ(message, duplicate);
        break;
    }
    // Holds for each outcome, including rejected setups: the count and the list must agree on
    // which rows are valid.
    EXPECT_EQ(setup.ValidPlayerCount(), static_cast<int>(setup.ValidPlayers().size()));
  }
}

TEST(GameSetup, ValidPlayersAreTheNamedRowsInOrder) {
  auto setup = MakeSetup(Party, {"Anna", "", "Cleo", std::nullopt, " Dana "});
  std::vector<core::Text> names;
  for (const auto& row : setup.ValidPlayers()) names.push_back(row.Name);
  // Blank rows drop out, but the kept names are not trimmed: " Dana " keeps its spaces.
  EXPECT_EQ(names, (std::vector<core::Text>{"Anna", "Cleo", " Dana "}));
  // Compares addresses, so the result must be the stored row and not a copy. Row 2 is Cleo,
  // counted with the blank row before her.
  EXPECT_EQ(setup.FindPlayer(*setup.Players[2].Id), &setup.Players[2]);
  EXPECT_EQ(setup.FindPlayer("no such row"), nullptr);
}

TEST(PlayerEntry, NewRowsGetDistinctGuidIdsAndAnEmptyName) {
  PlayerEntry a, b;
  ASSERT_TRUE(a.Id && b.Id);
  EXPECT_NE(a.Id, b.Id);
  ASSERT_TRUE(core::ParseGuid(*a.Id));
  // Parsing and printing again must give the same text, which shows that the Id is already in the
  // form GuidText writes.
  EXPECT_EQ(*a.Id, core::GuidText(*core::ParseGuid(*a.Id)));
  EXPECT_EQ(a.Name, "");
  EXPECT_FALSE(a.PhotoFile || a.PhotoUrl);
}

TEST(ServiceOption, SelectableWhenInstalledOrInTheBrowserAndNotPartOfEquality) {
  ServiceOption option{{"deezer", "Deezer"}, false, std::nullopt, false};
  EXPECT_FALSE(option.Selectable());
  option.OpensInBrowser = true;
  EXPECT_TRUE(option.Selectable());
  // An absent DetailText prints as nothing between the equals sign and the comma, and the computed
  // Selectable is listed after the stored fields.
  EXPECT_EQ(
      core::ToString(option),
      "ServiceOption { Service = MusicService { Key = deezer, Name = Deezer }, Installed = False, DetailText = , "
      "OpensInBrowser = True, Selectable = True }");
  ServiceOption same{{"deezer", "Deezer"}, false, std::nullopt, true};
  EXPECT_EQ(option, same);
  // Equal options must hash alike, or unordered containers would treat them as different keys.
  EXPECT_EQ(std::hash<ServiceOption>{}(option), std::hash<ServiceOption>{}(same));
}

TEST(PlaybackStatus, TogglingRevealedTwiceGivesTheDefaultBack) {
  // This is a copy, so flipping the flag leaves the shared Default untouched for the comparisons
  // below.
  auto revealed = PlaybackStatus::Default;
  revealed.Revealed = !revealed.Revealed;
  EXPECT_NE(revealed, PlaybackStatus::Default);
  EXPECT_EQ(core::ToString(revealed),
            "PlaybackStatus { IsPlaying = False, PositionMs = 0, DurationMs = 0, IsEnded = False, Revealed = True }");
  auto hidden = revealed;
  hidden.Revealed = !hidden.Revealed;
  EXPECT_EQ(hidden, PlaybackStatus::Default);
}

}  // namespace
}  // namespace cantivale::ui
