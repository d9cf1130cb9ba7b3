#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/pages/game/game_page_texts.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/integration/game_page_fixture.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ModeCase {
  std::string Mode;
  bool Solo;
  std::size_t Rows;
};

class GamePageModeTest : public GamePageTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(GamePageModeTest, RouteWordChoosesTheModeAndItsEmptyRows) {
  auto& page = Open(GetParam().Mode);
  EXPECT_EQ(page.IsSolo(), GetParam().Solo);
  EXPECT_EQ(page.Setup()->Mode, GetParam().Solo ? 2 : 1);
  EXPECT_EQ(page.Setup()->Players.size(), GetParam().Rows);
  EXPECT_EQ(handoff_->StartOption, GetParam().Solo ? 2 : 1);
  EXPECT_EQ(page.View(), GameView::Setup);
  EXPECT_TRUE(page.Catalog());
}

INSTANTIATE_TEST_SUITE_P(Modes, GamePageModeTest,
                         ::testing::Values(ModeCase{"party", false, 2}, ModeCase{"SoLo", true, 1},
                                           ModeCase{"solo", true, 1}, ModeCase{"", false, 2},
                                           ModeCase{"solo ", false, 2}));

TEST_F(GamePageTest, SameModeResumesAtTheViewOfItsPhaseWithoutPlayingAgain) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  EXPECT_EQ(Open("party").View(), GameView::TurnStart);

  Run(Page().DrawNextSongAsync());
  ASSERT_EQ(Page().Phase(), ui::PlayPhase::Placing);
  auto opened = providers_.front()->opened.size();
  Run(Page().QuitAsync());
  auto& resumed = Reopen("party");
  EXPECT_EQ(resumed.View(), GameView::Playing);
  EXPECT_EQ(resumed.Phase(), ui::PlayPhase::Placing);
  EXPECT_EQ(providers_.front()->opened.size(), opened) << "a resumed song is not opened again";
  Run(resumed.ReplaySongAsync());
  EXPECT_EQ(providers_.front()->opened.size(), opened) << "playback stopped when the player left";

  resumed.SelectSlot(GapFor(true));
  resumed.ConfirmPlacement();
  EXPECT_EQ(Reopen("party").Phase(), ui::PlayPhase::Result);
  Game()->Finish();
  EXPECT_EQ(Reopen("party").View(), GameView::GameOver);
}

TEST_F(GamePageTest, OtherModeDropsTheGame) {
  UseGame(true, {"Ann"}, {CatalogCard(2), CatalogCard(3)});
  auto& page = Open("party");
  EXPECT_EQ(page.View(), GameView::Setup);
  EXPECT_EQ(Game(), nullptr);
}

TEST_F(GamePageTest, BackDuringATurnStepsThroughTheOverlaysAndTheQuitPrompt) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  auto& page = Open("party");
  auto back = [&] { return platform::RunTask(r_.Loop(), r_.Navigation().HistoryMovedAsync("http://localhost/")); };

  page.ShowScores();
  EXPECT_FALSE(back());
  EXPECT_FALSE(page.ScoresOpen());
  EXPECT_FALSE(page.QuitPromptOpen()) << "back with the scoreboard open closes only the scoreboard";
  EXPECT_FALSE(back());
  EXPECT_TRUE(page.QuitPromptOpen());
  EXPECT_FALSE(back());
  EXPECT_FALSE(page.QuitPromptOpen());
  EXPECT_EQ(page.View(), GameView::TurnStart);

  page.EndGame();
  EXPECT_EQ(page.View(), GameView::GameOver);
  EXPECT_TRUE(back()) << "back on the results leaves the page";
}

TEST_F(GamePageTest, BackOnTheSetupLeavesThePage) {
  Open("party");
  EXPECT_TRUE(platform::RunTask(r_.Loop(), r_.Navigation().HistoryMovedAsync("http://localhost/")));
}

TEST_F(GamePageTest, QuitPromptLeavesWithTheGameSuspendedOrEndsIt) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  auto& page = Open("party");
  page.AskQuit();
  Rerender();
  EXPECT_THAT(r_.FindAll("[role=dialog]"), ::testing::SizeIs(1));
  Run(page.QuitAsync());
  EXPECT_TRUE(store_->Suspended());
  EXPECT_TRUE(store_->HasActiveGame());
  EXPECT_THAT(r_.Scripts().Calls(), ElementsAre(::testing::Field(&platform::FakeScriptRuntime::Call::Identifier,
                                                                 "cantivale.historyBack")));

  auto& again = Reopen("party");
  again.AskQuit();
  again.EndGame();
  EXPECT_EQ(again.View(), GameView::GameOver);
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);
  EXPECT_FALSE(again.QuitPromptOpen());
}

TEST_F(GamePageTest, OverlaysRenderOnlyDuringATurn) {
  auto& page = Open("party");
  page.ShowScores();
  page.AskQuit();
  Rerender();
  EXPECT_THAT(r_.FindAll("[role=dialog]"), IsEmpty()) << "not on the set-up";

  StartGame({"Ann", "Bo"});
  Page().ShowScores();
  Rerender();
  EXPECT_THAT(r_.FindAll("[role=dialog]"), ::testing::Not(IsEmpty()));

  Page().EndGame();
  Page().ShowScores();
  Rerender();
  EXPECT_THAT(r_.FindAll("[role=dialog]"), IsEmpty()) << "not on the results";
}

TEST_F(GamePageTest, HomeDropsTheFinishedGameAndReplacesTheEntry) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  auto& page = Open("party");
  page.EndGame();
  page.GoHome();
  r_.RunUntilIdle();
  EXPECT_EQ(Game(), nullptr);
  ASSERT_FALSE(r_.Navigation().History().empty());
  EXPECT_EQ(r_.Navigation().History().back(),
            (platform::FakeNavigationManager::HistoryEntry{"http://localhost/?view=1", true}));
}

}  // namespace
}  // namespace cantivale::app
