/*
 * Checks which view the game page opens on and how the player gets out of it again. Most tests put
 * a ready session into the store, open the page over it and then use the back gesture, the quit
 * prompt or the buttons of the results. Because the store outlives the page, opening it again
 * shows whether a game was resumed, replaced or dropped. The session's phase decides the view, and
 * a session of another mode is not resumed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/pages/game/game_page_texts.hpp"
#include "app/settings/handoff_state.hpp"
#include "tests/integration/api_client_fixture.hpp"
#include "tests/integration/game_page_fixture.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr auto Party = core::GameMode::Party;
constexpr auto Solo = core::GameMode::Solo;

// Solo is the reading expected for the route word in Mode, not a second input.
struct ModeCase {
  std::string Mode;
  bool Solo;
};

class GamePageModeTest : public GamePageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GamePageModeTest, RouteWordChoosesTheModeAndItsEmptyRows) {
  Open(GetParam().Mode);
  EXPECT_TRUE(ShowsSetup());
  EXPECT_EQ(Text(".game-header-title"), GetParam().Solo ? "Solo game" : "Party game");
  EXPECT_EQ(r_.FindAll("li.setup-player").size(), GetParam().Solo ? 1u : 2u);
  EXPECT_EQ(r_.ComponentServices().GetRequiredService<HandoffState>()->StartOption, GetParam().Solo ? 2 : 1);
  EXPECT_TRUE(Shows("select.year-select")) << "the catalogue loaded";
}

// The word is matched without regard to case but is not trimmed: "SoLo" is solo, while "solo "
// with its space falls back to party, as the empty word does.
INSTANTIATE_TEST_SUITE_P(Modes, GamePageModeTest,
                         ::testing::Values(ModeCase{"party", false}, ModeCase{"SoLo", true}, ModeCase{"solo", true},
                                           ModeCase{"", false}, ModeCase{"solo ", false}));

TEST_F(GamePageTest, SameModeResumesAtTheViewOfItsPhaseWithoutLoadingOrPlayingAgain) {
  // Two of the four cards are dealt as first cards, which leaves two in the queue for the turns
  // below.
  UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  // Nothing of the set-up is loaded for a game that goes on: a failing count would warn over it.
  backend_.SetFault(std::string(ApiClient::CountPath), StatusFault(500));
  Open("party");
  EXPECT_TRUE(ShowsTurnStart());

  Draw();
  // Taken after the draw, so the launch that the draw caused is already in the number.
  auto opened = Opens().size();
  EXPECT_FALSE(Back());
  Tap("Leave");
  Reopen("party");
  EXPECT_TRUE(ShowsPlacing());
  EXPECT_EQ(Opens().size(), opened) << "a resumed song is not opened again";
  Tap("Open again in Spotify");
  EXPECT_EQ(Opens().size(), opened) << "playback stopped when the player left";

  Place(true);
  Reopen("party");
  EXPECT_TRUE(ShowsResult());
  EXPECT_EQ(Requests(ApiClient::FacetsPath) + Requests(ApiClient::CountPath), 0u);
  EXPECT_THAT(shown_, IsEmpty());

  // Ends the session directly, without the page, so the next opening meets a game that is already
  // finished.
  Game()->Finish();
  Reopen("party");
  EXPECT_TRUE(ShowsResults());
}

TEST_F(GamePageTest, ResultsOfAResumedGameStartTheNextFromTheSavedSetup) {
  // The saved second player is Bo while the finished game has Cy. The name found after "Play
  // again" therefore tells which of the two the new game was built from.
  players_->SavePlayers(false, {{"a", "Ann", std::nullopt}, {"b", "Bo", std::nullopt}});
  UseGame(Party, {"Ann", "Cy"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  Game()->Finish();
  Open("party");
  ASSERT_TRUE(ShowsResults());
  EXPECT_EQ(Requests(ApiClient::FacetsPath), 0u);
  auto finished = Game();
  Tap("Play again");
  RunUntil([&] { return ShowsTurnStart(); }, "the next game");
  EXPECT_NE(Game(), finished);
  EXPECT_EQ(Game()->Players()[1]->Name(), "Bo");

  // A start the store refuses shows the set-up, with the catalogue it needs.
  Game()->Finish();
  // No song of the catalogue is from 2090 or later, so the store finds too few and refuses.
  players_->SaveSettings({2090, std::nullopt, nullptr, 10, 0});
  Reopen("party");
  Tap("Play again");
  RunUntil([&] { return ShowsSetup() && Shows("select.year-select"); }, "the set-up with its catalogue");
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(GameStore::NotEnoughSongsMessage));
}

TEST_F(GamePageTest, OtherModeDropsTheGame) {
  // The session is solo and the page is opened for a party, so the modes differ although the game
  // could still go on.
  UseGame(Solo, {"Ann"}, {CatalogCard(2), CatalogCard(3)});
  Open("party");
  EXPECT_TRUE(ShowsSetup());
  EXPECT_EQ(Game(), nullptr);
}

TEST_F(GamePageTest, BackDuringATurnStepsThroughTheOverlaysAndTheQuitPrompt) {
  UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  Open("party");
  auto back = [&] { return Back(); };
  // Gives the empty string when no dialog is open, so a single comparison covers both which dialog
  // shows and that none does.
  auto open_dialog = [&] { return ShowsDialog() ? *r_.Find("[role=dialog]").GetAttribute("aria-label") : ""; };

  Tap("Scores");
  EXPECT_EQ(open_dialog(), "Scores");
  // The first back closes the scoreboard, the second opens the quit prompt and the third closes
  // it. All three are held back by the page, so the turn is still there afterwards.
  EXPECT_FALSE(back());
  EXPECT_EQ(open_dialog(), "") << "back with the scoreboard open closes only the scoreboard";
  EXPECT_FALSE(back());
  EXPECT_EQ(open_dialog(), game_texts::QuitLabel);
  EXPECT_FALSE(back());
  EXPECT_EQ(open_dialog(), "");
  EXPECT_TRUE(ShowsTurnStart());

  Tap("Scores");
  Tap("End game");
  EXPECT_TRUE(ShowsResults());
  EXPECT_TRUE(back()) << "back on the results leaves the page";
}

TEST_F(GamePageTest, BackOnTheSetupLeavesThePage) {
  Open("party");
  EXPECT_TRUE(Back());
}

TEST_F(GamePageTest, QuitPromptLeavesWithTheGameSuspendedOrEndsIt) {
  UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  Open("party");
  Tap("Quit the game");
  EXPECT_THAT(r_.FindAll("[role=dialog]"), ::testing::SizeIs(1));
  Tap("Leave");
  EXPECT_TRUE(store_->Suspended());
  EXPECT_TRUE(store_->HasActiveGame());
  // Leaving goes through the browser's history by a script call. The fake runtime records it and
  // the page stays rendered, which is why the test opens it again itself. The matcher also
  // requires that no other script call was made.
  EXPECT_THAT(r_.Scripts().Calls(),
              ElementsAre(::testing::Field(&platform::FakeScriptRuntime::Call::Identifier, "cantivale.historyBack")));

  Reopen("party");
  Tap("Quit the game");
  Tap("Keep playing");
  EXPECT_FALSE(ShowsDialog());
  Tap("Quit the game");
  Tap("End game");
  EXPECT_TRUE(ShowsResults());
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);
  EXPECT_FALSE(ShowsDialog());
}

TEST_F(GamePageTest, OverlaysRenderOnlyDuringATurn) {
  Open("party");
  EXPECT_FALSE(ShowsButton("Scores")) << "not on the set-up";
  // This game comes from the set-up and not from UseGame, so one page instance passes through
  // set-up, turn and results.
  StartGame({"Ann", "Bo"});
  Tap("Scores");
  EXPECT_TRUE(ShowsDialog());
  Tap("End game");
  EXPECT_FALSE(ShowsDialog()) << "not on the results";
}

TEST_F(GamePageTest, HomeDropsTheFinishedGameAndReplacesTheEntry) {
  UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  Open("party");
  Tap("Scores");
  Tap("End game");
  Tap("Home");
  EXPECT_EQ(Game(), nullptr);
  // Fatal on purpose, since back() on an empty history is undefined.
  ASSERT_FALSE(r_.Navigation().History().empty());
  EXPECT_EQ(r_.Navigation().History().back(),
            (platform::FakeNavigationManager::HistoryEntry{"http://localhost/?view=1", true}));
}

}  // namespace
}  // namespace cantivale::app
