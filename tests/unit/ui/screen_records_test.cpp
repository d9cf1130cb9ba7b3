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
  int mode;
  std::vector<core::Text> names;
  Expect expect;
};

GameSetup MakeSetup(int mode, const std::vector<core::Text>& names) {
  GameSetup setup;
  setup.Mode = mode;
  for (const auto& name : names) {
    auto entry = std::make_shared<PlayerEntry>();
    entry->Name = name;
    setup.Players.push_back(entry);
  }
  return setup;
}

TEST(GameSetup, StartsAsAnEmptyPartyGame) {
  GameSetup setup;
  EXPECT_EQ(setup.Mode, 1);
  EXPECT_TRUE(setup.Players.empty());
  EXPECT_FALSE(setup.YearFrom || setup.YearTo);
  EXPECT_TRUE(setup.Tags.empty());
  EXPECT_EQ(setup.TargetCards, 10);
  EXPECT_EQ(setup.MaxMistakes, 0);
  EXPECT_EQ(setup.MinPlayers(), 2);
  EXPECT_EQ(setup.MaxPlayers(), 10);
  EXPECT_EQ(setup.ValidationMessage(), MakeSetup(1, {"Anna"}).ValidationMessage());
}

TEST(GameSetup, ValidationNamesTheFirstFailingRule) {
  const std::vector<SetupCase> cases = {
      {"party with one blank row", 1, {"Anna", " \t"}, Expect::TooFew},
      {"party with an absent name", 1, {"Anna", std::nullopt}, Expect::TooFew},
      {"party with two names", 1, {"Anna", "Ben"}, Expect::CanStart},
      {"names equal ignoring case and spaces", 1, {"Anna", " ANNA"}, Expect::Duplicate},
      {"names that only look alike", 1, {"Anna", "Anne"}, Expect::CanStart},
      {"blank rows do not count as duplicates", 1, {"Anna", "", "Ben", ""}, Expect::CanStart},
      {"solo with one name", 2, {"Anna"}, Expect::CanStart},
      {"solo with a blank name", 2, {""}, Expect::TooFew},
      {"unknown mode counts as solo", 3, {"Anna"}, Expect::CanStart},
  };
  const auto party_too_few = MakeSetup(1, {}).ValidationMessage();
  const auto solo_too_few = MakeSetup(2, {}).ValidationMessage();
  const auto duplicate = MakeSetup(1, {"A", "a"}).ValidationMessage();
  ASSERT_TRUE(party_too_few && solo_too_few && duplicate);
  EXPECT_NE(party_too_few, solo_too_few);
  EXPECT_NE(party_too_few, duplicate);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto message = MakeSetup(c.mode, c.names).ValidationMessage();
    switch (c.expect) {
      case Expect::CanStart: EXPECT_EQ(message, std::nullopt); break;
      case Expect::TooFew: EXPECT_EQ(message, c.mode == 1 ? party_too_few : solo_too_few); break;
      case Expect::Duplicate: EXPECT_EQ(message, duplicate); break;
    }
  }
}

// The sequence taken before the edits is walked afresh, so it follows them.
TEST(GameSetup, ValidPlayersFollowLaterEdits) {
  auto setup = MakeSetup(1, {"Anna", "", "Cleo"});
  const auto valid = setup.ValidPlayers();
  EXPECT_EQ(valid.size(), 2u);

  setup.Players[1]->Name = "Ben";
  setup.Players[0]->Name = "  ";
  setup.Players.push_back(std::make_shared<PlayerEntry>());
  setup.Players.back()->Name = "Dana";
  std::vector<std::shared_ptr<PlayerEntry>> walked;
  for (const auto& row : valid) walked.push_back(row);
  EXPECT_EQ(walked, (std::vector{setup.Players[1], setup.Players[2], setup.Players[3]}));
  EXPECT_EQ(valid.size(), 3u);
  EXPECT_EQ(setup.ValidationMessage(), std::nullopt);
}

TEST(PlayerEntry, NewRowsGetDistinctGuidIdsAndAnEmptyName) {
  PlayerEntry a, b;
  ASSERT_TRUE(a.Id && b.Id);
  EXPECT_NE(a.Id, b.Id);
  ASSERT_TRUE(core::ParseGuid(*a.Id));
  EXPECT_EQ(*a.Id, core::GuidText(*core::ParseGuid(*a.Id)));
  EXPECT_EQ(a.Name, "");
  EXPECT_FALSE(a.PhotoFile || a.PhotoUrl);
}

TEST(ServiceOption, SelectableWhenInstalledOrInTheBrowserAndNotPartOfEquality) {
  ServiceOption option{{"deezer", "Deezer"}, false, std::nullopt, false};
  EXPECT_FALSE(option.Selectable());
  option.OpensInBrowser = true;
  EXPECT_TRUE(option.Selectable());
  EXPECT_EQ(core::ToString(option),
            "ServiceOption { Service = MusicService { Key = deezer, Name = Deezer }, Installed = False, DetailText = , "
            "OpensInBrowser = True, Selectable = True }");
  ServiceOption same{{"deezer", "Deezer"}, false, std::nullopt, true};
  EXPECT_EQ(option, same);
  EXPECT_EQ(std::hash<ServiceOption>{}(option), std::hash<ServiceOption>{}(same));
}

TEST(PlaybackStatus, TogglingRevealedTwiceGivesTheDefaultBack) {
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
