/*
 * Plays short scripted game sessions to an end, renders the game-over screen over them and checks
 * the headline, the summary line and the standings or timeline. GameScript supplies the session,
 * so card and mistake counts come from real turns instead of being set by hand. Whether the songs
 * ran out is passed to the screen separately and affects the wording when nobody has won.
 */
#include "ui/game/game_over_screen.hpp"

#include <gtest/gtest.h>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "tests/unit/ui/game/game_fixtures.hpp"

namespace cantivale::ui {
namespace {

using test_support::GameScript;

class GameOverScreenTest : public testing::Test {
 protected:
  // The session is shared with the screen, not rebuilt, so a test can show the same finished game
  // twice with a different out_of_songs value.
  void Show(const std::shared_ptr<core::GameSession>& game, bool out_of_songs = false) {
    r.Render<GameOverScreen>({.Game = game,
                              .OutOfSongs = out_of_songs,
                              .OnPlayAgain = platform::TestCallback<>([this] { ++again; }),
                              .OnHome = platform::TestCallback<>([this] { ++home; })});
  }

  std::string Headline() { return r.Find("section.game-over-hero h1").TextContent(); }

  platform::TestRenderer r;
  int again = 0;
  int home = 0;
};

TEST_F(GameOverScreenTest, PartyTieShowsNoWinnerAndMarksNoRow) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 10);
  // Each player places one card correctly, so both end with 2 cards and no mistakes. The target of
  // 10 is far off, which is why Finish has to end the game.
  party.Turn(true).Turn(true);
  party.game->Finish();
  Show(party.game);
  EXPECT_EQ(r.Find(".game-over-icon").TextContent(), "handshake");
  EXPECT_EQ(Headline(), "No winner this time");
  EXPECT_TRUE(r.FindAll("section.game-over-hero .initials-avatar").empty());
  EXPECT_EQ(r.FindAll("li.standing-row").size(), 2u);
  EXPECT_TRUE(r.FindAll("li.standing-row--marked").empty());
  Show(party.game, true);
  EXPECT_EQ(Headline(), "Out of songs: no winner");
}

TEST_F(GameOverScreenTest, PartyWinnerLeadsTheStandingsAndIsMarked) {
  GameScript party(core::GameMode::Party, {"Ann", "Ben"}, 3);
  // Turns alternate, starting with Ann, and each player begins with 1 card. Ben's two right
  // placements take him to the target of 3, while Ann keeps 1 card and has 2 mistakes.
  party.Turn(false).Turn(true).Turn(false).Turn(true);  // Ben reaches 3 cards
  Show(party.game);
  EXPECT_EQ(Headline(), "Ben wins!");
  EXPECT_EQ(r.Find("section.game-over-hero p.kit-text-body1").TextContent(), "3 cards.");
  auto rows = r.FindAll("li.standing-row");
  ASSERT_EQ(rows.size(), 2u);
  // Ben sits second but is listed first, so the rows follow the standings and not the seats.
  EXPECT_EQ(rows[0].GetAttribute("class"), "standing-row standing-row--marked");
  EXPECT_EQ(rows[0].Find(".standing-position").TextContent(), "1");
  EXPECT_EQ(rows[0].Find(".standing-name").TextContent(), "Ben");
  EXPECT_EQ(rows[1].Find(".standing-mistakes").TextContent(), "2 wrong");
  EXPECT_EQ(rows[1].Find(".card-count-badge").TextContent(), "1");

  r.Click(r.Find("footer button.kit-button-filled"));
  r.Click(r.Find("footer button.kit-button-text"));
  EXPECT_EQ(again, 1);
  EXPECT_EQ(home, 1);
}

TEST_F(GameOverScreenTest, SoloPlayerReachingTheTargetGetsTheWinnerHero) {
  GameScript solo(core::GameMode::Solo, {"Ann"}, 3, 5);
  // The starting card plus two right placements make 3, the target. The single mistake stays below
  // the limit of 5.
  solo.Turn(false).Turn(true).Turn(true);
  Show(solo.game);
  EXPECT_EQ(Headline(), "You reached the target!");
  EXPECT_EQ(r.Find("section.game-over-hero p.kit-text-body1").TextContent(), "3 cards · 1 wrong.");
  EXPECT_EQ(r.FindAll("li.timeline-card").size(), 3u);
  EXPECT_TRUE(r.FindAll("li.standing-row").empty());
}

TEST_F(GameOverScreenTest, SoloWithoutWinnerHeadlineDependsOnlyOnRunningOutOfSongs) {
  struct Case {
    const char* how;
    std::vector<bool> turns;
    bool out_of_songs;
    std::string headline;
    std::string line;
  };
  // The lines can be traced from the starting card: two wrong turns leave 1 card after 2 turns,
  // and one right turn gives 2 cards after 1 turn. They also cover singular and plural of both
  // nouns.
  const std::vector<Case> cases = {
      {"mistake limit", {false, false}, false, "Game over", "You placed 1 card in 2 turns."},
      {"ended early", {true}, false, "Game over", "You placed 2 cards in 1 turn."},
      {"out of songs", {true}, true, "Out of songs", "You placed 2 cards in 1 turn."},
  };
  for (const auto& c : cases) {
    GameScript solo(core::GameMode::Solo, {"Ann"}, 10, 2);
    for (bool correct : c.turns) solo.Turn(correct);
    // Runs in each case, including the first, where two wrong turns have already used up the limit
    // of 2.
    solo.game->Finish();
    Show(solo.game, c.out_of_songs);
    EXPECT_EQ(Headline(), c.headline) << c.how;
    EXPECT_EQ(r.Find("section.game-over-hero p.kit-text-body1").TextContent(), c.line) << c.how;
  }
}

}  // namespace
}  // namespace cantivale::ui
