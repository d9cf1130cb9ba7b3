/*
 * Drives the game page through turns by tapping its buttons and checks the texts, messages,
 * backend requests, opened links and advertisement chances that follow. A test sets up a game with
 * UseGame, StartGame or StartLowGame, then draws, places, skips or reports. UseGame's cards are
 * used in order: one goes to each player as a start card, and the next is the first song drawn.
 * Faults, settings and store flags are shared with the running page, so they must be set before
 * the tap whose work they should affect. RunUntil waits for an expected state, while Settle gives
 * unwanted late work the chance to show itself before a check that it did not happen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/pages/common/report_texts.hpp"
#include "app/pages/game/game_page_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/settings/app_settings.hpp"
#include "tests/integration/api_client_fixture.hpp"
#include "tests/integration/game_page_fixture.hpp"
#include "tests/support/fake_backend/reply_hold.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using Haptic = platform::HapticFeedbackType;
using std::chrono::milliseconds;

// The question mark keeps this to requests for song pages, such as
// /api/v1/songs?page=2&pageSize=80.
constexpr std::string_view SongPages = "/api/v1/songs?";
constexpr auto Party = core::GameMode::Party;
constexpr auto Solo = core::GameMode::Solo;

// Each player starts with one card and needs three. Ann's first turn gives her 2, Bo's gives him
// 2, and Ann's second gives her 3, so the game ends after three turns. Only the first two turns
// lead to a next player, hence two interstitial chances.
TEST_F(GamePageTest, PartyGameIsPlayedToAWinnerAndAgain) {
  Open("party");
  StartGame({"Ann", "Bo"}, 3);
  int turns = 0;
  // The limit of 10 ends the loop if the game never reaches its results; the exact count is
  // checked afterwards.
  while (!ShowsResults() && turns < 10) {
    SCOPED_TRACE(turns);
    ASSERT_TRUE(ShowsTurnStart());
    Draw();
    Place(true);
    EXPECT_EQ(Text(".play-result-title"), "Correct!");
    // The placement has already decided whether the game is finished, so the phase tells which
    // button the result offers.
    Tap(Game()->Phase() == core::GamePhase::Finished ? "Show results" : "Next player");
    ++turns;
  }
  EXPECT_EQ(Headline(), "Ann wins!") << "Ann plays first and places every card right";
  EXPECT_EQ(turns, 3);
  EXPECT_THAT(haptics_->Performed(), ElementsAre(Haptic::Click, Haptic::Click, Haptic::Click));
  EXPECT_EQ(ads_->events, 3) << "one event per ready song";
  EXPECT_EQ(ads_->interstitial_chances, 2) << "none when the finished game shows its results";
  EXPECT_THAT(Opens(), SizeIs(3));
  EXPECT_FALSE(store_->OutOfSongs());

  // Taken before the tap, so that a new game can be told from the finished one being shown again.
  auto finished = Game();
  Tap("Play again");
  RunUntil([&] { return ShowsTurnStart(); }, "the next game");
  EXPECT_NE(Game(), finished);
  EXPECT_EQ(Game()->Players()[0]->CardCount(), 1);
}

TEST_F(GamePageTest, WrongPlacementEndsASoloGameAtTheMistakeLimit) {
  // The last two arguments are the cards needed to win and the mistake limit. With a limit of 1, a
  // single wrong placement finishes the game.
  UseGame(Solo, {"Ann"}, {CatalogCard(2), CatalogCard(3)}, 10, 1);
  Open("solo");
  ASSERT_TRUE(ShowsTurnStart());
  Draw();
  Place(false);
  EXPECT_EQ(Text(".play-result-title"), "Not quite");
  EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);
  EXPECT_THAT(haptics_->Performed(), ElementsAre(Haptic::LongPress));
  Tap("Show results");
  EXPECT_EQ(Headline(), "Game over");
  // An interstitial gets its chance on the way to a next turn, and this game goes straight to its
  // results.
  EXPECT_EQ(ads_->interstitial_chances, 0);
  EXPECT_EQ(Game()->Players()[0]->Turns(), 1) << "no turn was ended";
}

TEST_F(GamePageTest, TurnStartGreetsByTheGamesModeAndCountsTheLivesLeft) {
  struct Case {
    core::GameMode mode;
    std::vector<std::string> names;
    std::string_view header;
    std::string_view greeting;
    std::string_view progress;
  };
  // Solo counts turns and shows lives; party counts rounds and shows only the cards. Both begin at
  // 1 of 10, because the start card counts.
  const Case cases[] = {
      {Solo, {"Ann"}, "Turn 1", "Your turn, Ann", "1 / 10 cards, 3 lives left"},
      {Party, {"Ann", "Bo"}, "Round 1", "Up next: Ann", "1 / 10 cards"},
  };
  // Reads the page at each call, since the text changes with each reopened game and again after
  // the wrong placement.
  const auto progress = [&] { return Text(".turn-start-centre p.kit-text-body1"); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.greeting);
    UseGame(c.mode, c.names, {CatalogCard(2), CatalogCard(3), CatalogCard(4), CatalogCard(5)}, 10, 3);
    Reopen(c.mode == Solo ? "solo" : "party");
    ASSERT_TRUE(ShowsTurnStart());
    EXPECT_EQ(Text(".turn-start .game-header-title"), c.header);
    EXPECT_EQ(Text(".turn-start h1"), c.greeting);
    EXPECT_EQ(progress(), c.progress);
  }

  // Song 2 is the start card, song 3 is misplaced and song 4 stays queued for the next turn. The
  // card count stays at 1 while the lives drop from 3 to 2.
  UseGame(Solo, {"Ann"}, {CatalogCard(2), CatalogCard(3), CatalogCard(4)}, 10, 3);
  Reopen("solo");
  Draw();
  Place(false);
  Tap("Next song");
  RunUntil([&] { return ShowsTurnStart(); }, "the next turn");
  EXPECT_EQ(progress(), "1 / 10 cards, 2 lives left") << "a wrong placement costs a life";
}

TEST_F(GamePageTest, FailingHapticsDoNotStopThePlacement) {
  UseGame(Solo, {"Ann"}, {CatalogCard(2), CatalogCard(3)});
  Open("solo");
  Draw();
  // Set after the draw, so that the failure meets the feedback for the placement.
  haptics_->Fail();
  Place(true);
  EXPECT_TRUE(ShowsResult());
}

TEST_F(GamePageTest, LinkOfTheChosenServiceThenItsFallbackThenAnotherService) {
  // Song 2 has a Spotify link, song 1 only a Spotify fallback, song 0 no Spotify link at all.
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(1), CatalogCard(0)});
  Open("solo");
  Draw();
  EXPECT_TRUE(ShowsButton("Open again in Spotify"));
  EXPECT_EQ(CurrentSongId(), CatalogCard(2).Song->Id);
  // The first skip reaches song 1, which still opens in Spotify through its fallback; the second
  // reaches song 0, which has to change to YouTube.
  for (std::string_view service : {"Spotify", "YouTube"}) {
    Tap("Skip this song");
    RunUntil([&] { return ShowsPlacing(); }, "the next song");
    EXPECT_TRUE(ShowsButton("Open again in " + std::string(service))) << service;
  }
  EXPECT_EQ(CurrentSongId(), CatalogCard(0).Song->Id);
  // One link for the draw and one for each of the two skips: a skip opens its new song without
  // another tap.
  EXPECT_THAT(Opens(), SizeIs(3));
  EXPECT_THAT(Snackbars(Severity::Info), IsEmpty());
}

TEST_F(GamePageTest, SongOpeningInAnotherServiceSaysWhichWhileItOpens) {
  // Song 0 has no Spotify link, so it opens in YouTube although Spotify is chosen.
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(0)});
  Open("solo");
  // The song stays opening until the backend has the opened link's report.
  auto report = std::make_shared<fake_backend::ReplyHold>();
  // The test keeps its own pointer to the hold, because it must release the reply after the page
  // has started waiting for it.
  backend_.SetFault(std::string(ApiClient::OpenedLinkPath), fake_backend::Fault{.Hold = report});
  Tap("Play the song");
  RunUntil([&] { return Requests(ApiClient::OpenedLinkPath) > 0; }, "the opened link's report");
  // The link is already open here while the page still shows the loading panel, so the panel
  // depends on the report and not on the link alone.
  ASSERT_THAT(Opens(), SizeIs(1));
  ASSERT_TRUE(ShowsLoadingSong());
  EXPECT_THAT(Text(".play-screen"), ::testing::HasSubstr("The song opens in YouTube."));
  report->Release();
  RunUntil([&] { return ShowsPlacing(); }, "the song to open");
  EXPECT_TRUE(ShowsButton("Open again in YouTube"));
}

TEST_F(GamePageTest, PreviewModePlaysThePreviewAndHasNothingToReport) {
  settings_->SetSelectedServiceKey(std::string(PlaybackCoordinator::PreviewKey));
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2)});
  Open("solo");
  Draw();
  EXPECT_TRUE(ShowsButton("Play the preview again"));
  ASSERT_FALSE(services_.audio->Log().empty());
  // Searching from position 0 gives 0 only when the entry starts with this text, so this is a
  // prefix check.
  EXPECT_EQ(services_.audio->Log().back().rfind("play https://", 0), 0u);
  EXPECT_THAT(Opens(), IsEmpty());
  Place(true);
  Tap("Report a problem with this song");
  // The answer appears although no request is sent: a preview has no opened link to report, and
  // the page says so itself.
  RunUntil([&] { return !Snackbars(Severity::Info).empty(); }, "the report's answer");
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(report_texts::PreviewNotSent));
  EXPECT_EQ(Requests(ApiClient::SongReportPath), 0u);
}

// A preview whose audio cannot load is a failed song job: a warning with the
// result's message, and the player still places the card or skips it.
TEST_F(GamePageTest, PreviewWhoseAudioCannotLoadWarnsAndLetsThePlayerPlaceOrSkip) {
  settings_->SetSelectedServiceKey(std::string(PlaybackCoordinator::PreviewKey));
  // Must come before the draw, which is what starts the preview.
  services_.audio->StartPlayers(platform::FakeAudioPlayer::Start::LoadFails);
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(7)});
  Open("solo");
  Draw();
  EXPECT_TRUE(ShowsPlacing());
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(PlaybackCoordinator::CannotPlayMessage));
  EXPECT_THAT(Snackbars(Severity::Info), IsEmpty()) << "the song is not skipped";
  Place(true);
  EXPECT_TRUE(ShowsResult());
}

TEST_F(GamePageTest, ReportAnswersByOutcome) {
  // Song 49 is declined when reported; song 2 is recorded, then answered with an unknown outcome.
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(49), CatalogCard(2), CatalogCard(7)});
  Open("solo");
  // Waits for the number of messages to grow, because earlier answers stay in the list. A message
  // of any severity counts, so the same helper serves the server error at the end.
  auto report = [&] {
    auto before = shown_.size();
    Tap("Report a problem with this song");
    RunUntil([&] { return shown_.size() > before; }, "the report's answer");
  };
  Draw();
  Place(true);
  report();
  Tap("Next song");
  Draw();
  Place(true);
  report();
  // From here on song 2 is reported again and again without leaving its result, so the button has
  // to work anew after each answer.
  backend_.SetFault(std::string(ApiClient::SongReportPath),
                    FaultWith(&fake_backend::Fault::Body,
                              std::optional<std::string>(R"({"outcome":7,"score":0,"isDuplicate":false})")));
  report();
  // Takes the place of the fault set above for the same path, so the last report fails instead of
  // getting outcome 7.
  backend_.SetFault(std::string(ApiClient::SongReportPath), StatusFault(500));
  report();
  EXPECT_THAT(Snackbars(Severity::Info),
              ElementsAre(report_texts::Declined, game_texts::ReportThanks, game_texts::ReportThanks))
      << "an outcome the page does not know gets its own thank-you too";
  EXPECT_THAT(Snackbars(Severity::Error), ElementsAre(ApiException::ServerErrorMessage));
}

TEST_F(GamePageTest, ADoubleTapOnReportSendsOneReport) {
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(7)});
  Open("solo");
  Draw();
  Place(true);
  Tap("Report a problem with this song");
  Tap("Report a problem with this song");
  RunUntil([&] { return !Snackbars(Severity::Info).empty(); }, "the report's answer");
  // The wait above ends at the first answer. A second request would still be under way then, so
  // the page has to come to rest before the requests are counted.
  Settle();
  EXPECT_EQ(Requests(ApiClient::SongReportPath), 1u);
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(game_texts::ReportThanks));
}

// The draw and three automatic skips use four of the six failing songs, leaving 2 queued. The
// fourth failure brings the warning instead of another skip. The player's own skip takes the fifth
// song; it and the sixth fail with one message each, which makes 5, and then no song is left.
TEST_F(GamePageTest, UnplayableSongsAreSkippedThreeTimesThenThePlayerDecides) {
  std::vector<core::SongCard> cards{CatalogCard(3)};
  for (int i = 0; i < 6; ++i) cards.push_back(FailingCard());
  UseGame(Solo, {"Ann"}, cards);
  // Stops the store from fetching more songs, which would otherwise fill the queue behind the
  // failing cards.
  store_->SetExhausted(true);
  Open("solo");
  Draw();
  std::vector<std::string_view> skipped(3, game_texts::SongNotPlayable);
  EXPECT_THAT(Snackbars(Severity::Info), ::testing::ElementsAreArray(skipped));
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(game_texts::SeveralSongsFailed));
  EXPECT_EQ(Game()->QueuedCount(), 2);

  Tap("Skip this song");
  RunUntil([&] { return ShowsResults(); }, "the results");
  EXPECT_THAT(Snackbars(Severity::Info), SizeIs(5)) << "the player's skip starts a new count of three";
  EXPECT_EQ(Headline(), "Out of songs");
}

TEST_F(GamePageTest, DrawOrSkipWithNoSongLeftShowsTheOutOfSongsResults) {
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skip" : "draw");
    // The first pass ends with the store out of songs, and that must not carry over into the
    // second game.
    store_->SetOutOfSongs(false);
    // Two cards are dealt and song 6 is drawn, so the queue is empty when the skip or the second
    // draw asks for a song.
    UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6)});
    store_->SetExhausted(true);
    Reopen("party");
    Draw();
    if (skip) {
      Tap("Skip this song");
    } else {
      Place(false);  // a tie: out of songs, no one wins
      Tap("Next player");
      Tap("Play the song");
    }
    RunUntil([&] { return ShowsResults(); }, "the results");
    EXPECT_EQ(Headline(), "Out of songs: no winner");
    EXPECT_EQ(Game()->Phase(), core::GamePhase::Finished);
  }
}

// One way for a refill to fail, and the message the player should then see: the cause, followed by
// how to try again.
struct RefillFailure {
  std::string Name;
  fake_backend::Fault Fault;
  // True fails the refill at a skip during placing, false at the next player's draw.
  bool Skip;
  std::string Message;
};

TEST_F(GamePageTest, FailedRefillWithNoSongQueuedKeepsTheGameAndLetsThePlayerTryAgain) {
  const std::vector<RefillFailure> cases{
      {"server error at a draw", StatusFault(500), false,
       std::string(ApiException::ServerErrorMessage) + std::string(game_texts::DrawAgain)},
      {"malformed page at a draw", FaultWith(&fake_backend::Fault::InvalidJson, true), false,
       std::string(game_texts::SongsNotLoaded) + std::string(game_texts::DrawAgain)},
      {"server error at a skip", StatusFault(500), true,
       std::string(ApiException::ServerErrorMessage) + std::string(game_texts::SkipAgain)},
      {"malformed page at a skip", FaultWith(&fake_backend::Fault::InvalidJson, true), true,
       std::string(game_texts::SongsNotLoaded) + std::string(game_texts::SkipAgain)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // The fault of the case before must be gone before the next game is started.
    backend_.ClearFaults();
    StartLowGame({"Ann", "Bo"});
    // Drops the messages of earlier cases and of the start, so that the exact match below sees
    // only this failure.
    shown_.clear();
    // The draw takes the one song queued after the deal, without a refill.
    store_->SetExhausted(true);
    Draw();
    // For a draw, Ann's turn has to end first, so that Bo's draw is the one that finds the queue
    // empty.
    if (!c.Skip) {
      Place(false);
      Tap("Next player");
    }
    // An exhausted store would not ask for a page at all, and the fault would never be met.
    store_->SetExhausted(false);
    backend_.SetFault(std::string(SongPages), c.Fault);
    // Kept to show that the failed attempt changes nothing, and later that the retry does bring a
    // new song.
    auto song = Game()->CurrentSong();
    Tap(c.Skip ? "Skip this song" : "Play the song");
    RunUntil([&] { return !Snackbars(Severity::Error).empty(); }, "the message");
    EXPECT_THAT(Snackbars(Severity::Error), ElementsAre(c.Message));
    EXPECT_FALSE(store_->OutOfSongs());
    EXPECT_NE(Game()->Phase(), core::GamePhase::Finished);
    EXPECT_EQ(Game()->CurrentSong(), song);
    EXPECT_TRUE(c.Skip ? ShowsPlacing() : ShowsTurnStart()) << "the way to try again";

    backend_.ClearFaults();
    Tap(c.Skip ? "Skip this song" : "Play the song");
    // In the skip cases the page shows placing before the tap too, so only the changed song proves
    // that the retry worked.
    RunUntil([&] { return ShowsPlacing() && Game()->CurrentSong() != song; }, "a song after the retry");
  }
}

// The draw is waiting for its refill when the game ends. When the songs arrive, the draw resumes
// and must notice the ended game instead of taking a song.
TEST_F(GamePageTest, GameEndedDuringTheRefillOfADrawStaysEnded) {
  StartLowGame({"Ann", "Bo"});
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  // Starting the game may already have fetched pages, so the refill is recognised by an increase.
  auto pages = Requests(SongPages);

  auto queued = Game()->QueuedCount();
  Tap("Play the song");
  RunUntil([&] { return Requests(SongPages) > pages; }, "the refill");
  Tap("Scores");
  Tap("End game");
  // The songs are queued even in the ended game, which shows that the reply has arrived. Settle
  // then lets the waiting draw run on.
  RunUntil([&] { return Game()->QueuedCount() > queued; }, "the refill's songs");
  Settle();
  EXPECT_TRUE(ShowsResults());
  EXPECT_EQ(Game()->CurrentSong(), std::nullopt);
  EXPECT_EQ(Requests(ApiClient::ResolvePath), 0u) << "no song was drawn after the game ended";
}

TEST_F(GamePageTest, SecondTapOfADoubleTapIsIgnored) {
  StartLowGame({"Ann", "Bo"});
  Draw();
  // The skip waits for its refill, so the second tap comes while the skip takes its song.
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  // Counted after the draw, so that the difference comes from the skip alone.
  auto songs = ResolvePosts("");
  TapTwice("Skip this song");
  RunUntil([&] { return ShowsPlacing(); }, "the next song");
  Settle();
  EXPECT_EQ(ResolvePosts(""), songs + 1) << "one song skipped";

  Place(true);
  TapTwice("Next player");
  Settle();
  EXPECT_TRUE(ShowsTurnStart());
  // Had both taps counted, the turn would have passed over Bo and back to Ann.
  EXPECT_EQ(Game()->CurrentPlayer()->Name(), "Bo");
  EXPECT_EQ(ads_->interstitial_chances, 1);
}

TEST_F(GamePageTest, NextTurnIsIgnoredWhileItWaitsForTheInterstitial) {
  UseGame(Party, {"Ann", "Bo"}, {CatalogCard(2), CatalogCard(3), CatalogCard(6), CatalogCard(7)});
  Open("party");
  Draw();
  Place(true);
  // Keeps the interstitial showing until the test sets its result below.
  ads_->showing.emplace();
  Tap("Next player");
  Tap("Next player");
  EXPECT_EQ(ads_->interstitial_chances, 1);
  // The turn has already passed to Bo while the advertisement shows, so a second tap let through
  // would move it on again.
  EXPECT_EQ(Game()->CurrentPlayerIndex(), 1);
  Tap("Scores");
  Tap("End game");
  // The waiting next turn resumes here and must leave the results in place.
  ads_->showing->TrySetResult();
  Settle();
  EXPECT_TRUE(ShowsResults()) << "the game ended while the advertisement showed";
}

// The fake backend keeps every resolution pending for two polls.
class GamePagePollingTest : public GamePageTest {
 protected:
  GamePagePollingTest() : GamePageTest(2) {}
};

TEST_F(GamePagePollingTest, PendingSongPlaysOnceReady) {
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2)});
  Open("solo");
  auto start = clock_->Now();
  Tap("Play the song");
  EXPECT_TRUE(ShowsLoadingSong());
  RunUntil([&] { return ShowsPlacing(); }, "the song to play");
  // Two polls answer pending and the third is ready. The two waits between them add up to 3000 ms.
  EXPECT_EQ(ResolvePosts(*CatalogCard(2).Link), 3u);
  EXPECT_EQ(clock_->Now() - start, milliseconds(3000));
  EXPECT_THAT(Opens(), SizeIs(1));
}

TEST_F(GamePagePollingTest, SkippedSongStillLoadingIsNeverOpened) {
  // The skip below waits for a refill while the skipped song's polls could still come in.
  StartLowGame({"Ann"});
  Tap("Play the song");
  // A pending delay means that the song has been asked for once and now waits for its next poll,
  // which is the moment to skip it.
  RunUntil([&] { return clock_->PendingDelays() > 0; }, "the drawn song's next poll");
  auto skipped = CurrentSongId();
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  Tap("Skip, it does not play");
  RunUntil([&] { return ShowsPlacing(); }, "the next song");
  ASSERT_NE(CurrentSongId(), skipped);
  // The one link belongs to the new song. A late answer that opened the skipped song would make it
  // two.
  EXPECT_THAT(Opens(), SizeIs(1));
}

TEST_F(GamePagePollingTest, FailedSongWhoseSkipFindsNoSongIsNotLeftLoading) {
  StartLowGame({"Ann", "Bo"});
  // The draw takes the one song queued after the deal, without a refill.
  store_->SetExhausted(true);
  Tap("Play the song");
  RunUntil([&] { return clock_->PendingDelays() > 0; }, "the drawn song's next poll");
  // The song fails; its skip finds no song queued and a malformed song page.
  store_->SetExhausted(false);
  // Set while the next poll is still waiting, so that this poll brings the failure.
  backend_.SetFault(std::string(ApiClient::ResolvePath),
                    FaultWith(&fake_backend::Fault::Body, std::optional<std::string>(R"({"status":"Failed"})")));
  backend_.SetFault(std::string(SongPages), FaultWith(&fake_backend::Fault::InvalidJson, true));
  RunUntil([&] { return !Snackbars(Severity::Error).empty(); }, "the message");
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(game_texts::SongNotPlayable));
  EXPECT_THAT(Snackbars(Severity::Error),
              ElementsAre(std::string(game_texts::SongsNotLoaded) + std::string(game_texts::SkipAgain)));
  // The automatic skip could not replace the song, so the page must offer placing and skipping
  // again.
  EXPECT_TRUE(ShowsPlacing()) << "not the loading panel";
}

// The fake backend never finishes a resolution.
class GamePageNeverReadyTest : public GamePageTest {
 protected:
  // Far more pending polls than the page makes before it gives up, which is 15 in the test below.
  GamePageNeverReadyTest() : GamePageTest(1000) {}
};

TEST_F(GamePageNeverReadyTest, SongStillPendingAfterTwentySecondsIsSkipped) {
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(7)});
  Open("solo");
  auto start = clock_->Now();
  Tap("Play the song");
  RunUntil([&] { return !Snackbars(Severity::Info).empty(); }, "the skip");
  EXPECT_THAT(Snackbars(Severity::Info), ElementsAre(game_texts::SongNotPlayable));
  // With 1500 ms between polls, the 14th goes out at 19500 ms. That is still under 20 s, so one
  // more wait follows and the 15th goes out at 21000 ms.
  EXPECT_EQ(clock_->Now() - start, milliseconds(21000)) << "the last poll starts before 20 s have passed";
  EXPECT_EQ(ResolvePosts(*CatalogCard(2).Link), 15u);
  EXPECT_EQ(CurrentSongId(), CatalogCard(7).Song->Id);
}

TEST_F(GamePageNeverReadyTest, SkipWorksWhileTheSkippedToSongLoads) {
  UseGame(Solo, {"Ann"}, {CatalogCard(3), CatalogCard(2), CatalogCard(7), CatalogCard(8)});
  Open("solo");
  // Tells by its link which song the page has asked for, as several songs are resolved in this
  // test.
  const auto requested = [&](std::size_t index) { return ResolvePosts(*CatalogCard(index).Link) > 0; };
  Tap("Play the song");
  RunUntil([&] { return requested(2) && clock_->PendingDelays() > 0; }, "the drawn song's next poll");
  Tap("Skip, it does not play");
  RunUntil([&] { return requested(7) && clock_->PendingDelays() > 0; }, "the next song's next poll");
  const auto second_loading = clock_->Now();
  // Moves into the second song's wait but not to its end, so the skip comes in the middle of a
  // delay.
  clock_->Advance(milliseconds(1000));
  r_.RunUntilIdle();
  Tap("Skip, it does not play");
  RunUntil([&] { return requested(8); }, "the third song");
  // The measured time includes the 1000 ms advanced above, which leaves less than 500 ms for the
  // tap to bring up the third song. Giving up on the second song would take about 20 s.
  EXPECT_LT(clock_->Now() - second_loading, milliseconds(1500)) << "the tap skipped, not the resolution limit";
  EXPECT_EQ(CurrentSongId(), CatalogCard(8).Song->Id);
  EXPECT_THAT(Snackbars(Severity::Info), IsEmpty()) << "no song was skipped for failing";
}

}  // namespace
}  // namespace cantivale::app
