/*
 * Tests the play screen through its phases: loading a song, placing its card and showing the
 * result. The fixture holds the player, the service name and the preview flag, and each Show call
 * passes their current values to the screen together with the phase, chosen gap and last result.
 * Callbacks write to counters and a list in the fixture. The screen doesn't get a chosen gap back
 * by itself; a test has to pass it in the next Show.
 */
#include "ui/game/play_screen.hpp"

#include <gtest/gtest.h>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/unit/ui/game/game_fixtures.hpp"

namespace cantivale::ui {
namespace {

using test_support::Card;
using test_support::PlayerWithYears;

class PlayScreenTest : public testing::Test {
 protected:
  // Fixture fields must be set before this call, since it reads them when building the parameters.
  // Repeated calls go through the same renderer.
  PlayScreen& Show(PlayPhase phase, std::optional<core::PlacementResult> result = std::nullopt,
                   std::optional<int> slot = std::nullopt) {
    return r.Render<PlayScreen>(
        {.Player = player,
         .TargetCards = 10,
         .Phase = phase,
         .SelectedSlot = slot,
         .LastResult = result,
         .ServiceName = service,
         .IsPreview = preview,
         .OnSelect = platform::TestCallback<int>([this](int gap) { selected.push_back(gap); }),
         .OnConfirm = platform::TestCallback<>([this] { ++confirmed; }),
         .OnNext = platform::TestCallback<>([this] { ++next; })});
  }

  // Builds a failed placement for the fixture's current player. Replace the player first if a test
  // needs another timeline, so that the result and the screen refer to the same one.
  core::PlacementResult Wrong(int year, int gap) { return {player, Card(year, "Wrong one"), gap, false}; }

  platform::TestRenderer r;
  // Three cards give four gaps: 0 before 1975, 1 between 1975 and 1990, 2 between 1990 and 2005,
  // and 3 after 2005.
  std::shared_ptr<core::Player> player = PlayerWithYears("Ann", {1975, 1990, 2005});
  std::string service = "Deezer";
  bool preview = false;
  std::vector<int> selected;
  int confirmed = 0;
  int next = 0;
};

TEST_F(PlayScreenTest, HintNamesTheLeftmostGapWhereTheCardFits) {
  struct Case {
    int year;
    int placed_at;
    core::Text hint;
  };
  // The hint depends on the card's year, not on the gap that was tried. For 1980 placed at gap 0,
  // the fitting gap is 1, hence "between 1975 and 1990". For 1990 placed at gap 3, gaps 1 and 2
  // both fit and gap 1 is named.
  const std::vector<Case> cases = {
      {1980, 0, "between 1975 and 1990"},
      {1960, 1, "before 1975"},
      {2010, 0, "after 2005"},
      {1990, 3, "between 1975 and 1990"},  // a tie fits on either side; the leftmost is named
  };
  for (const auto& c : cases) {
    auto& screen = Show(PlayPhase::Result, Wrong(c.year, c.placed_at));
    EXPECT_EQ(screen.HintText(), c.hint) << c.year;
  }
}

TEST_F(PlayScreenTest, HintIsAbsentWithoutResultOrTimeline) {
  EXPECT_EQ(Show(PlayPhase::Result).HintText(), std::nullopt);
  // With no cards there is no year to name as a neighbour, so even a wrong result gives no hint.
  player = PlayerWithYears("Ben", {});
  EXPECT_EQ(Show(PlayPhase::Result, Wrong(1980, 0)).HintText(), std::nullopt);
}

TEST_F(PlayScreenTest, WrongResultShowsTheCardAndTheHint) {
  Show(PlayPhase::Result, Wrong(1980, 0));
  auto result = r.Find("div.play-result");
  EXPECT_EQ(result.GetAttribute("class"), "play-result play-result--wrong");
  EXPECT_EQ(result.GetAttribute("role"), "status");
  EXPECT_EQ(result.Find(".play-result-title span").TextContent(), "Not quite");
  EXPECT_EQ(result.Find(".play-result-year").TextContent(), "1980");
  EXPECT_EQ(result.Find(".play-hint").TextContent(), "It belonged between 1975 and 1990.");
  EXPECT_EQ(r.Find("li.timeline-wrong-card .timeline-title").TextContent(), "Wrong one");
}

TEST_F(PlayScreenTest, RightResultShowsNoHintAndMarksTheNewCard) {
  auto card = Card(1980, "New one");
  // A correct card is already part of the timeline when the result is shown, so it is inserted
  // first. Gap 1 puts 1980 between 1975 and 1990 and matches the slot in the result below.
  player->InsertCard(card, 1);
  Show(PlayPhase::Result, core::PlacementResult{player, card, 1, true});
  EXPECT_EQ(r.Find("div.play-result").GetAttribute("class"), "play-result play-result--correct");
  EXPECT_TRUE(r.FindAll(".play-hint").empty());
  EXPECT_EQ(r.Find("li.timeline-card--placed .timeline-title").TextContent(), "New one");
  r.Click(r.Find(".play-actions button.kit-button-filled"));
  EXPECT_EQ(next, 1);
}

TEST_F(PlayScreenTest, ResultWithoutPlacementShowsAnEmptyPanelAndItsButtons) {
  Show(PlayPhase::Result);
  // The result phase must cope with a missing result: the panel stays empty, but the buttons
  // remain so the player isn't stuck.
  EXPECT_EQ(r.Find("section.play-panel").TextContent(), "");
  EXPECT_EQ(r.FindAll(".play-actions button").size(), 2u);
}

TEST_F(PlayScreenTest, ConfirmWaitsForAGapAndTheTimelineForwardsTheChoice) {
  Show(PlayPhase::Placing);
  auto confirm = r.Find(".play-actions button.kit-button-filled");
  EXPECT_TRUE(confirm.HasAttribute("disabled"));
  EXPECT_EQ(confirm.TextContent(), "Choose a gap first");
  // The tap is just reported to the callback. The confirm button stays tied to the SelectedSlot
  // parameter, which is why the screen is shown again with a slot below.
  r.Click(r.FindAll("button.timeline-gap-button")[0]);
  EXPECT_EQ(selected, std::vector<int>{0});

  // Slot 0 is a real choice and must not be confused with no choice; a truth test on the number
  // would keep the button disabled.
  Show(PlayPhase::Placing, std::nullopt, 0);
  confirm = r.Find(".play-actions button.kit-button-filled");
  EXPECT_FALSE(confirm.HasAttribute("disabled"));
  EXPECT_EQ(confirm.TextContent(), "Place the card here");
  r.Click(confirm);
  EXPECT_EQ(confirmed, 1);
}

TEST_F(PlayScreenTest, LoadingAndPlacingIgnoreAStaleResult) {
  // The parameters may still carry the previous turn's result while the next song loads or is
  // placed. The phase decides whether it is shown, so neither the panel nor the misplaced card may
  // appear.
  for (auto phase : {PlayPhase::Loading, PlayPhase::Placing}) {
    Show(phase, Wrong(1980, 0));
    EXPECT_TRUE(r.FindAll("div.play-result").empty());
    EXPECT_TRUE(r.FindAll("li.timeline-wrong-card").empty());
  }
}

TEST_F(PlayScreenTest, ServiceTextsFallBackToTheirFixedPartsWithoutAName) {
  // An empty service name is inserted as it is, leaving the gap before the full stop in the
  // expected text.
  service = "";
  Show(PlayPhase::Loading);
  EXPECT_EQ(r.Find("section.play-panel p.kit-text-body2").TextContent(),
            "The song opens in . Listen, then come back.");
  Show(PlayPhase::Placing);
  EXPECT_EQ(r.Find("section.play-panel button.kit-icon-button").GetAttribute("aria-label"), "Open again in ");

  // In preview mode the label names no service, so the empty name has no effect on it.
  preview = true;
  Show(PlayPhase::Placing);
  EXPECT_EQ(r.Find("section.play-panel button.kit-icon-button").GetAttribute("aria-label"), "Play the preview again");
}

TEST_F(PlayScreenTest, HeaderShowsNameAndProgress) {
  Show(PlayPhase::Loading);
  EXPECT_EQ(r.Find(".play-player-name").TextContent(), "Ann");
  // The first number is the count of cards in the player's timeline, the second the target passed
  // by Show.
  EXPECT_EQ(r.Find(".play-progress").TextContent(), "3 / 10 cards");
  EXPECT_EQ(r.Find("header button.kit-icon-button").GetAttribute("aria-label"), "Scores");
}

}  // namespace
}  // namespace cantivale::ui
