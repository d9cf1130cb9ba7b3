#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/pages/game/game_page_texts.hpp"
#include "app/pages/common/report_texts.hpp"
#include "tests/integration/api_client_fixture.hpp"
#include "tests/integration/game_page_fixture.hpp"

namespace cantivale::app {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Haptic = platform::HapticFeedbackType;
using std::chrono::milliseconds;

constexpr std::string_view SongPages = "/api/v1/songs?";

TEST_F(GamePageTest, PartyGameIsPlayedToAWinnerAndAgain) {
  auto& page = Open("party");
  StartGame({"Ann", "Bo"}, 3);
  int turns = 0;
  while (Game()->Phase() != core::GamePhase::Finished) {
    SCOPED_TRACE(turns);
    Draw(page);
    EXPECT_EQ(page.Retries(), 0);
    page.SelectSlot(GapFor(true));
    page.ConfirmPlacement();
    EXPECT_EQ(page.Phase(), ui::PlayPhase::Result);
    Run(page.NextTurnAsync());
    ++turns;
  }
  EXPECT_EQ(page.View(), GameView::GameOver);
  ASSERT_NE(Game()->Winner(), nullptr);
  EXPECT_EQ(Game()->Winner()->Name(), "Ann") << "Ann plays first and places every card right";
  EXPECT_EQ(turns, 3);
  EXPECT_THAT(haptics_->Performed(), ElementsAre(Haptic::Click, Haptic::Click, Haptic::Click));
  EXPECT_EQ(ads_->events, 3) << "one event per ready song";
  EXPECT_EQ(ads_->interstitial_chances, 2) << "none when the finished game shows its results";
  std::size_t opened = 0;
  for (const auto& provider : providers_) opened += provider->opened.size();
  EXPECT_EQ(opened, 3u);
  EXPECT_FALSE(store_->OutOfSongs());

  auto finished = Game();
  Run(page.StartGameAsync());
  EXPECT_EQ(page.View(), GameView::TurnStart);
  EXPECT_NE(Game(), finished);
  EXPECT_EQ(Game()->Players()[0]->CardCount(), 1);
}

TEST_F(GamePageTest, WrongPlacementEndsASoloGameAtTheMistakeLimit) {
  UseGame(true, {"Ann"}, {CatalogCard(2), CatalogCard(3)}, 10, 1);
  auto& page = Open("solo");
  ASSERT_EQ(page.View(), GameView::TurnStart);
  Draw(page);
  page.SelectSlot(GapFor(false));
  page.ConfirmPlacement();
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);
  EXPECT_EQ(Game()->Winner(), nullptr);
  EXPECT_THAT(haptics_->Performed(), ElementsAre(Haptic::LongPress));
  Rerender();
  Run(page.NextTurnAsync());
  EXPECT_EQ(page.View(), GameView::GameOver);
  EXPECT_EQ(ads_->interstitial_chances, 0);
  EXPECT_EQ(Game()->Players()[0]->Turns(), 1) << "no turn was ended";
}

TEST_F(GamePageTest, FailingHapticsDoNotStopThePlacement) {
  UseGame(true, {"Ann"}, {CatalogCard(2), CatalogCard(3)});
  auto& page = Open("solo");
  Draw(page);
  haptics_->Fail();
  page.SelectSlot(GapFor(true));
  page.ConfirmPlacement();
  EXPECT_EQ(page.Phase(), ui::PlayPhase::Result);
}

struct LinkCase {
  std::size_t Song;
  std::string ServiceKey;
  bool Fallback;
};

TEST_F(GamePageTest, LinkOfTheChosenServiceThenItsFallbackThenAnotherService) {
  // Song 2 has a Spotify link, song 1 only a Spotify fallback, song 0 no Spotify link at all.
  std::vector<LinkCase> cases{{2, "spotify", false}, {1, "spotify", true}, {0, "youtube", false}};
  UseGame(true, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(1), CatalogCard(0)});
  auto& page = Open("solo");
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.Song);
    if (Game()->Phase() == core::GamePhase::ReadyToDraw) {
      Draw(page);
    } else {
      Run(page.SkipRequestedAsync());
    }
    ASSERT_EQ(Game()->CurrentSong()->Song->Id, CatalogCard(expected.Song).Song->Id);
    ASSERT_TRUE(playback_->CurrentLink());
    EXPECT_EQ(playback_->CurrentLink()->ServiceKey, expected.ServiceKey);
    EXPECT_EQ(playback_->CurrentLink()->IsFallback, expected.Fallback);
  }
  EXPECT_THAT(Snackbars(Severity::Info), IsEmpty());
}

TEST_F(GamePageTest, PreviewModePlaysThePreviewAndHasNothingToReport) {
  settings_->SetSelectedServiceKey(std::string(PlaybackCoordinator::PreviewKey));
  UseGame(true, {"Ann"}, {CatalogCard(3), CatalogCard(2)});
  auto& page = Open("solo");
  Draw(page);
  ASSERT_FALSE(audio_->Log().empty());
  EXPECT_EQ(audio_->Log().back().rfind("play https://", 0), 0u);
  for (const auto& provider : providers_) EXPECT_THAT(provider->opened, IsEmpty());
  Run(page.ReportCurrentSongAsync());
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(report_texts::Generic));
}

TEST_F(GamePageTest, ReportAnswersByOutcome) {
  // Song 49 is declined when reported; song 2 is recorded.
  UseGame(true, {"Ann"}, {CatalogCard(3), CatalogCard(49), CatalogCard(2)});
  auto& page = Open("solo");
  Draw(page);
  Run(page.ReportCurrentSongAsync());
  Run(page.SkipRequestedAsync());
  Run(page.ReportCurrentSongAsync());
  backend_.SetFault(std::string(ApiClient::SongReportPath), StatusFault(500));
  Run(page.ReportCurrentSongAsync());
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(report_texts::Declined, game_texts::ReportThanks));
  EXPECT_THAT(Snackbars(Severity::Error), ElementsAre(ApiException::ServerErrorMessage));
}

TEST_F(GamePageTest, UnplayableSongsAreSkippedThreeTimesThenThePlayerDecides) {
  std::vector<core::SongCard> cards{CatalogCard(3)};
  for (int i = 0; i < 6; ++i) cards.push_back(FailingCard());
  UseGame(true, {"Ann"}, cards);
  auto& page = Open("solo");
  Draw(page);
  std::vector<std::string_view> skipped(3, game_texts::SongNotPlayable);
  EXPECT_THAT(Snackbars(Severity::Info), ::testing::ElementsAreArray(skipped));
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(game_texts::SeveralSongsFailed));
  EXPECT_EQ(page.Retries(), 4);
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Guessing);
  EXPECT_EQ(Game()->QueuedCount(), 2);

  Run(page.SkipRequestedAsync());
  EXPECT_THAT(Snackbars(Severity::Info), SizeIs(5)) << "the player's skip starts a new count of three";
  EXPECT_TRUE(store_->OutOfSongs());
  EXPECT_EQ(page.View(), GameView::GameOver);
}

TEST_F(GamePageTest, DrawOrSkipWithNoSongLeftShowsTheOutOfSongsResults) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  store_->SetExhausted(true);
  auto& page = Open("party");
  Draw(page);
  Run(page.SkipRequestedAsync());
  EXPECT_TRUE(store_->OutOfSongs());
  EXPECT_EQ(page.View(), GameView::GameOver);
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);

  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
  store_->SetOutOfSongs(false);
  auto& again = Reopen("party");
  Draw(again);
  again.SelectSlot(GapFor(true));
  again.ConfirmPlacement();
  Run(again.NextTurnAsync());
  Run(again.DrawNextSongAsync());
  EXPECT_TRUE(store_->OutOfSongs());
  EXPECT_EQ(again.View(), GameView::GameOver);
}

TEST_F(GamePageTest, GameEndedDuringTheRefillOfADrawOrSkipStaysEnded) {
  // 83 songs from the 1950s and 1960s fill two pages; the game starts on the
  // second, so its queue runs low at once and each draw or skip refills.
  start_page_ = 1;
  auto& page = Open("party");
  page.Setup()->YearFrom = 1950;
  page.Setup()->YearTo = 1969;
  StartGame({"Ann", "Bo"});
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  auto pages = Requests(SongPages);

  Start(page.DrawNextSongAsync());
  RunUntil([&] { return Requests(SongPages) > pages; });
  page.EndGame();
  RunUntil([&] { return !page.Busy(); });
  EXPECT_EQ(page.View(), GameView::GameOver);
  EXPECT_EQ(Game()->CurrentSong(), std::nullopt);
  EXPECT_EQ(Requests(ApiClient::ResolvePath), 0u) << "no song was drawn after the game ended";
}

TEST_F(GamePageTest, NextTurnIsIgnoredWhileItWaitsForTheInterstitial) {
  UseGame(false, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  auto& page = Open("party");
  Draw(page);
  page.SelectSlot(GapFor(true));
  page.ConfirmPlacement();
  ads_->showing.emplace();
  Start(page.NextTurnAsync());
  r_.RunUntilIdle();
  Run(page.NextTurnAsync());
  EXPECT_EQ(ads_->interstitial_chances, 1);
  EXPECT_EQ(Game()->CurrentPlayerIndex(), 1);
  page.EndGame();
  ads_->showing->TrySetResult();
  r_.RunUntilIdle();
  EXPECT_EQ(page.View(), GameView::GameOver) << "the game ended while the advertisement showed";
}

// The fake backend keeps every resolution pending for two polls.
class GamePagePollingTest : public GamePageTest {
 protected:
  GamePagePollingTest() : GamePageTest(2) {}
};

TEST_F(GamePagePollingTest, PendingSongPlaysOnceReady) {
  UseGame(true, {"Ann"}, {CatalogCard(3), CatalogCard(2)});
  auto& page = Open("solo");
  auto start = clock_->Now();
  Draw(page);
  EXPECT_EQ(ResolvePosts(*CatalogCard(2).Link), 3u);
  EXPECT_EQ(clock_->Now() - start, milliseconds(3000));
  EXPECT_THAT(providers_.front()->opened, SizeIs(1));
}

TEST_F(GamePagePollingTest, SkippedSongStillLoadingIsNeverOpened) {
  // 83 songs from the 1950s and 1960s fill two pages; the game starts on the
  // second, so the skip below waits for a refill while the skipped song's
  // polls could still come in.
  start_page_ = 1;
  auto& page = Open("solo");
  page.Setup()->YearFrom = 1950;
  page.Setup()->YearTo = 1969;
  StartGame({"Ann"});
  Start(page.DrawNextSongAsync());
  RunUntil([&] { return clock_->PendingDelays() > 0; });  // the drawn song waits for its next poll
  auto skipped = Game()->CurrentSong()->Song->Id;
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  Run(page.SkipRequestedAsync());
  ASSERT_EQ(page.Phase(), ui::PlayPhase::Placing);
  ASSERT_NE(Game()->CurrentSong()->Song->Id, skipped);
  std::vector<std::optional<core::PlaybackLink>> opened;
  for (const auto& provider : providers_) opened.insert(opened.end(), provider->opened.begin(), provider->opened.end());
  ASSERT_THAT(opened, SizeIs(1));
  EXPECT_EQ(opened.front(), playback_->CurrentLink());
}

// The fake backend never finishes a resolution.
class GamePageNeverReadyTest : public GamePageTest {
 protected:
  GamePageNeverReadyTest() : GamePageTest(1000) {}
};

TEST_F(GamePageNeverReadyTest, SongStillPendingAfterTwentySecondsIsSkipped) {
  UseGame(true, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(7)});
  auto& page = Open("solo");
  auto start = clock_->Now();
  Start(page.DrawNextSongAsync());
  RunUntil([&] { return !Snackbars(Severity::Info).empty(); });
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(game_texts::SongNotPlayable));
  EXPECT_EQ(clock_->Now() - start, milliseconds(21000)) << "the last poll starts before 20 s have passed";
  EXPECT_EQ(ResolvePosts(*CatalogCard(2).Link), 15u);
  EXPECT_EQ(Game()->CurrentSong()->Song->Id, CatalogCard(7).Song->Id);
}

}  // namespace
}  // namespace cantivale::app
