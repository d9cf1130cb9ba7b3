/*
 * Tests the scoreboard overlay against real game sessions that a script plays forward turn by
 * turn. The script changes the session, Show renders the overlay for it, and the tests read row
 * order, marks, progress and the unfolded timeline from the markup or from the overlay's own text
 * methods. Close and end-game clicks are counted in the fixture. Showing the overlay again with
 * the same renderer keeps its view state.
 */
#include "ui/game/scoreboard_overlay.hpp"

#include <gtest/gtest.h>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/unit/ui/game/game_fixtures.hpp"

namespace cantivale::ui {
namespace {

using test_support::GameScript;

class ScoreboardOverlayTest : public testing::Test {
 protected:
  // The game may be null while the overlay is closed. An omitted photo function stands for no
  // photos at all.
  ScoreboardOverlay& Show(const std::shared_ptr<core::GameSession>& game, bool open = true,
                          PhotoUrlFunction photos = {}) {
    return r.Render<ScoreboardOverlay>({.Open = open,
                                        .Game = game,
                                        .PhotoUrlFor = std::move(photos),
                                        .OnClose = platform::TestCallback<>([this] { ++closed; }),
                                        .OnEndGame = platform::TestCallback<>([this] { ++ended; })});
  }

  // Returns the names in display order, including the suffix that marks the current player. Other
  // rows keep a trailing space, which the expected values must contain.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& row : r.FindAll("button.scoreboard-row"))
      names.push_back(row.Find(".scoreboard-name").TextContent());
    return names;
  }

  platform::TestRenderer r;
  int closed = 0;
  int ended = 0;
};

TEST_F(ScoreboardOverlayTest, ClosedOverlayShowsNothing) {
  Show(nullptr, false);
  EXPECT_EQ(r.Markup(), "");
}

TEST_F(ScoreboardOverlayTest, RowsFollowTheStandingsAndMarkTheCurrentPlayer) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben", "Cy"}, 5);
  party.Turn(false).Turn(true);  // Ann 1 card 1 mistake, Ben 2 cards; Cy's turn
  Show(party.game);
  // Ben leads with two cards. Cy and Ann have one each, and Cy ranks higher because Ann has a
  // mistake.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Ben ", "Cy (now)", "Ann "}));
  EXPECT_EQ(r.FindAll("button.standing-row--marked").size(), 1u);
  EXPECT_EQ(r.Find("button.standing-row--marked .scoreboard-name").TextContent(), "Cy (now)");
  EXPECT_EQ(r.Find("button.scoreboard-row .card-count-badge").TextContent(), "2");
  // The 5 is the winning target given to the script, not a player's card count.
  EXPECT_EQ(r.Find("div.scoreboard p.kit-text-caption").TextContent(), "5 cards to win · 65 songs queued");

  r.Click(r.Find("button.kit-button-error"));
  r.Click(r.Find("button.kit-button-filled"));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(ScoreboardOverlayTest, FinishedGameHasNoCurrentPlayerAndNoEndGameButton) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 5);
  // Finishing happens before the render, so the overlay sees a game without a turn in progress: no
  // row is marked as current and there is nothing left to end.
  party.game->Finish();
  Show(party.game);
  EXPECT_TRUE(r.FindAll(".scoreboard-current").empty());
  EXPECT_TRUE(r.FindAll("button.kit-button-error").empty());
}

TEST_F(ScoreboardOverlayTest, ProgressBarIsCappedAtFullAndUsesADecimalPoint) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 3);
  auto& overlay = Show(party.game);
  // Ann starts with one card of the three needed: 1 / 3 gives 33.33 percent, with a point as CSS
  // requires, whatever the locale.
  EXPECT_EQ(overlay.ProgressStyle(party.Seat(0)), "width:33.33%;");
  // With two players the turns go Ann, Ben, Ann, so Ann gains two cards on top of her first one.
  party.Turn(true).Turn(true).Turn(true);  // Ann reaches 3 of 3
  EXPECT_EQ(overlay.ProgressStyle(party.Seat(0)), "width:100%;");
  // Four cards against a target of three would be 133 percent. Dee has no seat in the game; the
  // overlay takes the cards from the given player and the target from its game.
  auto over_target = test_support::PlayerWithYears("Dee", {1950, 1960, 1970, 1980});
  EXPECT_EQ(overlay.ProgressStyle(*over_target), "width:100%;");
}

TEST_F(ScoreboardOverlayTest, ProgressLineCountsMistakesAgainstASoloLimit) {
  // The last argument is the limit on mistakes. With one set, the text counts mistakes against it,
  // here 1 of 3, followed by the number of songs played.
  GameScript limited(core::GameMode::Solo, {"Ann"}, 10, 3);
  limited.Turn(false);
  // Every count reads right in the singular and the plural.
  EXPECT_EQ(Show(limited.game).PlayerProgressText(limited.Seat(0)), "1 / 3 wrong · 1 played");

  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 10);
  // One wrong turn by Ann gives her the singular "1 turn", while Ben, who hasn't played, gets the
  // plural for zero.
  party.Turn(false);
  auto& overlay = Show(party.game);
  EXPECT_EQ(overlay.PlayerProgressText(party.Seat(0)), "1 turn · 1 wrong");
  EXPECT_EQ(overlay.PlayerProgressText(party.Seat(1)), "0 turns · 0 wrong");
}

TEST_F(ScoreboardOverlayTest, ATapUnfoldsOneTimelineAtATime) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 10);
  Show(party.game);
  // The rows are queried anew at each use, because a tap changes their aria-expanded attribute.
  auto rows = [&] { return r.FindAll("button.scoreboard-row"); };
  r.Click(rows()[0]);
  EXPECT_EQ(rows()[0].GetAttribute("aria-expanded"), "true");
  EXPECT_EQ(r.FindAll("div.scoreboard-timeline ol.timeline").size(), 1u);
  EXPECT_EQ(r.Find("ol.timeline").GetAttribute("aria-label"), "Ann’s timeline");

  // Opening Ben's row folds Ann's. The unfolded timeline is for viewing, so it offers no gap
  // buttons.
  r.Click(rows()[1]);
  EXPECT_EQ(rows()[0].GetAttribute("aria-expanded"), "false");
  EXPECT_EQ(rows()[1].GetAttribute("aria-expanded"), "true");
  EXPECT_EQ(r.Find("ol.timeline").GetAttribute("aria-label"), "Ben’s timeline");
  EXPECT_TRUE(r.FindAll("button.timeline-gap-button").empty());

  // A second tap on the open row folds it and leaves no timeline open.
  r.Click(rows()[1]);
  EXPECT_TRUE(r.FindAll("ol.timeline").empty());

  // Closing is just a new render with Open set to false on the same component, so the remembered
  // row is still unfolded on reopening.
  r.Click(rows()[0]);
  Show(party.game, false);
  Show(party.game, true);
  EXPECT_EQ(rows()[0].GetAttribute("aria-expanded"), "true") << "the unfolded row survives closing";
}

TEST_F(ScoreboardOverlayTest, AvatarsShowPhotosOnlyWhereTheFunctionKnowsOne) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 10);
  Show(party.game);
  EXPECT_TRUE(r.FindAll("img").empty());
  PhotoUrlFunction photos;
  photos.Add(party.game->Players()[1]->Id(), "data:image/jpeg;base64,AAAA");
  // Ann is known to the function but has no photo, which must look the same as an unknown player.
  // One image in total therefore belongs to Ben.
  photos.Add(party.game->Players()[0]->Id(), std::nullopt);
  Show(party.game, true, photos);
  EXPECT_EQ(r.FindAll("img.initials-avatar").size(), 1u);
}

}  // namespace
}  // namespace cantivale::ui
