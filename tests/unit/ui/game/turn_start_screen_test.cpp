/*
 * Tests the screen shown before a turn: its header, the player's progress, and the play and quit
 * buttons. Some checks call the screen's text methods directly, others read the same texts from
 * the markup. Parameters decide between solo and party wording and whether the screen is busy
 * loading a song.
 */
#include "ui/game/turn_start_screen.hpp"

#include <gtest/gtest.h>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/unit/ui/game/game_fixtures.hpp"

namespace cantivale::ui {
namespace {

using test_support::GameScript;
using test_support::PlayerWithYears;

TEST(TurnStartScreenTest, HeaderCountsSoloTurnsFromOneAndShowsThePartyRound) {
  GameScript solo(core::GameMode::Solo, {"Ann"}, 10);
  platform::TestRenderer r;
  auto& screen = r.Render<TurnStartScreen>({.Player = solo.game->CurrentPlayer(), .Solo = true});
  EXPECT_EQ(screen.HeaderText(), "Turn 1");
  // The header is worked out from the shared player on each call, so it moves on without a new
  // render: two turns played make the next one turn 3.
  solo.Turn(true).Turn(false);
  EXPECT_EQ(screen.HeaderText(), "Turn 3");

  // In party mode the header uses the Round parameter and ignores how many turns the player has
  // had.
  r.Render<TurnStartScreen>({.Player = solo.game->CurrentPlayer(), .Round = 4, .Solo = false});
  EXPECT_EQ(r.Find("header p.kit-text-subtitle2").TextContent(), "Round 4");
}

TEST(TurnStartScreenTest, ProgressShowsLivesOnlyInSoloWithALimit) {
  struct Case {
    bool solo;
    std::optional<int> lives;
    std::string text;
  };
  // Only a count of exactly one takes the singular, so zero reads "0 lives left". No limit drops
  // the part about lives, and so does party mode even when a number is passed.
  const std::vector<Case> cases = {
      {true, 2, "2 / 10 cards, 2 lives left"},
      {true, 1, "2 / 10 cards, 1 life left"},
      {true, 0, "2 / 10 cards, 0 lives left"},
      {true, std::nullopt, "2 / 10 cards"},
      {false, 3, "2 / 10 cards"},
  };
  for (const auto& c : cases) {
    platform::TestRenderer r;
    auto& screen = r.Render<TurnStartScreen>(
        {.Player = PlayerWithYears("Ann", {1980, 1990}), .TargetCards = 10, .Solo = c.solo, .LivesLeft = c.lives});
    EXPECT_EQ(screen.ProgressText(), c.text);
    EXPECT_EQ(r.Find("p.kit-text-body1").TextContent(), c.text);
  }
}

TEST(TurnStartScreenTest, BusyDisablesOnlyThePlayButtonAndSwitchesTheCaption) {
  platform::TestRenderer r;
  int draws = 0;
  int quits = 0;
  // Renders through the same renderer each time, so the second call updates the screen from idle
  // to busy.
  auto show = [&](bool busy) {
    r.Render<TurnStartScreen>({.Player = PlayerWithYears("Ann", {}),
                               .Busy = busy,
                               .OnDraw = platform::TestCallback<>([&] { ++draws; }),
                               .OnQuit = platform::TestCallback<>([&] { ++quits; })});
  };
  show(false);
  EXPECT_EQ(r.Find("h1").TextContent(), "Up next: Ann");
  // Kept from the idle render, since the next one replaces the caption.
  const std::string idle_caption = r.Find("p.kit-text-body2").TextContent();
  r.Click(r.Find("button.turn-start-play"));
  EXPECT_EQ(draws, 1);

  show(true);
  EXPECT_TRUE(r.Find("button.turn-start-play").HasAttribute("disabled"));
  EXPECT_EQ(r.Find("p.kit-text-body2").TextContent(), "Loading the song…");
  EXPECT_NE(idle_caption, "Loading the song…");
  // The test renderer refuses a click on a disabled button by throwing, which shows that a second
  // draw can't be started while the song loads.
  EXPECT_THROW(r.Click(r.Find("button.turn-start-play")), std::logic_error);
  // Quitting must still work while busy, so a slow load doesn't trap the player.
  r.Click(r.Find("button[aria-label=\"Quit the game\"]"));
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace cantivale::ui
