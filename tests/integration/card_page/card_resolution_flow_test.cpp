/*
 * Runs whole card scans on the card page and checks what the player sees, what plays or opens, and
 * what the backend was asked. A test brings up the scan view for a chosen service and feeds the
 * fake scanner a code; the page posts it, polls while the reply is pending, and ends in a playing,
 * failed or error state. Results are read from the rendered text, the snackbars and the records of
 * the fake launcher, audio, ads and backend. The page's delays run on a fake clock, so a test
 * waits until a delay is pending before it advances the time. Request, event and snackbar counts
 * add up over a test, so later steps build on the earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/api/api_exception.hpp"
#include "app/pages/common/report_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
#include "tests/integration/card_page/card_page_fixture.hpp"
#include "ui/card/now_playing_screen.hpp"

namespace cantivale::app::testing {
namespace {

using std::chrono::milliseconds;

constexpr const char* kCard = "https://cards.cantivale.app/de/1";  // no Spotify link; a Deezer preview
constexpr const char* kSpotifyCard = "https://cards.cantivale.app/us/4";
constexpr const char* kFallbackCard = "https://cards.cantivale.app/gb/2";  // Spotify only as a fallback
constexpr const char* kFailingCard = "https://cards.cantivale.app/us/9001";

class CardResolutionTest : public CardPageTest {
 protected:
  // A scan view with the service chosen, ready for a card.
  void OpenScanView(std::string service, int pending_polls = 0) {
    // With pending_polls at 2 the backend answers a card's first two posts with Pending and the
    // third with the song; 0 brings the song with the first post.
    StartBackend(pending_polls);
    ComeBackToScanView(std::move(service));
    OpenPage();
    // A failed ASSERT here leaves just this helper, not the test that called it, so the test would
    // run on without a scan view.
    ASSERT_TRUE(ShowsScan());
  }
  // Waits for the page to sit in a poll delay, then lets it pass.
  void PassOnePoll() {
    // The pending reply arrives at a moment the test does not control. Advancing the clock before
    // the page has begun its delay would let nothing pass.
    RunUntil([&] { return clock->PendingDelays() == 1; }, "a poll delay");
    clock->Advance(CardPlayerPage::PollInterval);
  }
};

TEST_F(CardResolutionTest, PreviewPollsWhilePendingThenPlaysAndCountsTheCard) {
  OpenScanView("preview", 2);
  // Spaces and a line break surround the code on purpose; the check of the posted body below
  // relies on them.
  scanner->QueueCode("  " + std::string(kCard) + "\n");
  Tap("Scan a card");
  RunUntil([&] { return clock->PendingDelays() == 1; }, "the first pending reply");
  EXPECT_TRUE(ShowsResolving());
  EXPECT_EQ(CurrentStep(), "Getting the song ready");
  // One millisecond short of the 1500 ms interval, so the post count must still be 1. The single
  // millisecond that follows completes it and sends the second post.
  clock->Advance(milliseconds(1499));
  r.RunUntilIdle();
  EXPECT_EQ(ResolvePosts(), 1u) << "the next request waits the whole poll interval";
  clock->Advance(milliseconds(1));
  // The second post is answered Pending as well. This passes its delay, and the third post brings
  // the song.
  PassOnePoll();
  RunUntil([&] { return ShowsPlaying(); }, "the playing view");
  Settle();

  EXPECT_EQ(ResolvePosts(), 3u);
  EXPECT_TRUE(AudioPlayed());
  EXPECT_TRUE(Opens().empty());
  // Three posts went out, but the card counts once for the ads and once as a scan: counting
  // belongs to the resolved card, not to a reply.
  EXPECT_EQ(ads->Events(), 1);
  EXPECT_EQ(handoff->ScanCount, 1);
  EXPECT_NE(Requests(ResolvePost)[0].Body.find("\"code\":\"https://cards.cantivale.app/de/1\""), std::string::npos)
      << "the code is sent trimmed";
  EXPECT_EQ(Button("Play the preview again").TagName(), "button");

  Tap("Reveal");
  EXPECT_EQ(r.Find(".card-answer-title").TextContent(), "Shining Rain");
  EXPECT_EQ(r.Find(".card-answer-year").TextContent(), "1962");
}

TEST_F(CardResolutionTest, AServiceLinkOpensInItsAppAndTheOpenIsReported) {
  // Lets links with this prefix open. Without it the open fails and the caption reads "Not opened
  // in Spotify", as the test of the failed reopen shows.
  launcher->Accept("spotify:");
  OpenScanView("spotify");
  ScanCard(kSpotifyCard);
  ASSERT_TRUE(ShowsPlaying());
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_TRUE(Opens()[0].starts_with("open spotify:track:"));
  EXPECT_EQ(Requests(OpenedLinkPost).size(), 1u);
  EXPECT_FALSE(AudioPlayed());
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing in Spotify");
}

TEST_F(CardResolutionTest, WithoutAServiceLinkTheFallbackOpensAndIsNotReported) {
  OpenScanView("spotify");
  ScanCard(kFallbackCard);
  ASSERT_TRUE(ShowsPlaying());
  ASSERT_FALSE(Opens().empty());
  // Looks at the last entry and leaves open how many attempts came before it.
  EXPECT_NE(Opens().back().find("https://open.spotify.com/search"), std::string::npos) << Opens().back();
  EXPECT_TRUE(Requests(OpenedLinkPost).empty());
  EXPECT_FALSE(Shows("div.modal-panel"));

  // The song's link of another service is no reason to leave the one that opened.
  const auto opened = Opens();
  Tap("Open again in Spotify");
  Settle();
  // The growth matters: if the tap did nothing, the last entry would still equal the earlier one
  // and the next check would pass for the wrong reason.
  ASSERT_GT(Opens().size(), opened.size());
  EXPECT_EQ(Opens().back(), opened.back());
}

TEST_F(CardResolutionTest, WithoutAnyLinkOfTheServiceTheSwitchDialogOffersAnotherOne) {
  // Web links would open here, so the empty list of opens below means that the page tried none,
  // not that the launcher turned one down.
  launcher->Accept("https://");
  OpenScanView("spotify");
  ScanCard(kCard);
  ASSERT_TRUE(ShowsPlaying());
  EXPECT_TRUE(Opens().empty());
  ASSERT_TRUE(Shows("div.modal-panel"));
  EXPECT_EQ(r.Find("div.modal-panel h2").TextContent(), "Not available on Spotify");
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Not opened in Spotify") << "nothing opened yet";

  Tap("Play on YouTube");
  Settle();
  EXPECT_FALSE(Shows("div.modal-panel"));
  ASSERT_FALSE(Opens().empty());
  EXPECT_NE(Opens().back().find("youtube"), std::string::npos);
  // The chosen service was Spotify and the caption said so a moment ago; after the dialog it must
  // follow the link that opened instead.
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing in YouTube") << "names the service actually opened";
}

TEST_F(CardResolutionTest, AMissingOrFailedPreviewSaysSoAndPlayingAgainCanStillStartIt) {
  struct Case {
    fake_backend::Fault fault;
    std::string_view message;
  };
  const Case cases[] = {
      {fake_backend::Fault{.Status = 404}, PlaybackCoordinator::NoPreviewMessage},
      {fake_backend::Fault{.Status = 500}, ApiException::ServerErrorMessage},
  };
  OpenScanView("preview");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // This target covers the request for the preview but not the post that resolves the card. The
    // page therefore still reaches the playing view, and the sound alone is missing.
    backend->SetFault("/api/v1/songs/", c.fault);
    ScanCard(kCard);
    ASSERT_TRUE(ShowsPlaying());
    EXPECT_EQ(LastSnackbar(), c.message);
    EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "No preview is playing");

    // The fault has to go before the tap, since playing again asks the backend once more and would
    // otherwise meet the same error.
    backend->ClearFaults();
    Tap("Play the preview again");
    Settle();
    EXPECT_TRUE(AudioPlayed());
    EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing a short preview");
    Tap("Next card");
    // "Next card" opens the scanner straight away. The open scan must be answered, or the next
    // round's tap on "Scan a card" would be ignored.
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    Settle();
  }
}

// The caption says a preview plays only while its sound does: audio that
// cannot load, audio still silent at the player's limit and sound that broke
// off later (the page reloaded) all end in "No preview is playing"; playing
// again starts it once the audio plays.
TEST_F(CardResolutionTest, APreviewWhoseSoundDoesNotPlaySaysSoAndPlayingAgainCanStartIt) {
  using Start = platform::FakeAudioPlayer::Start;
  // The third case needs its own flag because its sound starts normally and is cut later; the
  // other two differ in how the start itself goes.
  struct Case {
    const char* name;
    Start start;
    bool breaks_off;
  };
  const Case cases[] = {
      {"audio cannot load", Start::LoadFails, false},
      {"audio stays silent", Start::Stalls, false},
      {"sound breaks off", Start::AtOnce, true},
  };
  OpenScanView("preview");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    audio->StartPlayers(c.start);
    scanner->QueueCode(kCard);
    Tap("Scan a card");
    if (c.start == Start::Stalls) {
      // The backend was started without pending polls, so the one delay on the clock is the
      // player's start limit and cannot be mistaken for a poll.
      RunUntil([&] { return clock->PendingDelays() == 1; }, "the preview's start limit");
      EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Starting the preview…") << "not yet playing";
      clock->Advance(PreviewPlayer::StartLimit);
    }
    Settle();
    ASSERT_TRUE(ShowsPlaying());
    // A sound that breaks off must first have been announced as playing, otherwise the change of
    // caption would prove nothing. The two failed starts are also told to the player in a
    // snackbar.
    if (c.breaks_off) {
      EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing a short preview");
      audio->BreakOff();
      Settle();
    } else {
      EXPECT_EQ(LastSnackbar(), PlaybackCoordinator::CannotPlayMessage);
    }
    EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "No preview is playing");

    // Players started from here on play at once, so the same button that follows a failure can now
    // succeed. The next round sets its own start again.
    audio->StartPlayers(Start::AtOnce);
    Tap("Play the preview again");
    Settle();
    EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing a short preview");
    Tap("Next card");
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    Settle();
  }
}

TEST_F(CardResolutionTest, AFailedReopenSaysSoAsTheFailedOpenDid) {
  OpenScanView("spotify");
  // No prefix was accepted by the launcher, so the Spotify link fails to open both now and on the
  // second tap.
  ScanCard(kSpotifyCard);
  ASSERT_TRUE(ShowsPlaying());
  ASSERT_EQ(Snackbars().size(), 1u) << "the app did not open";
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Not opened in Spotify");

  Tap("Open again in Spotify");
  Settle();
  // Two entries are required before first and last are compared; with a single one they would be
  // the same snackbar.
  ASSERT_EQ(Snackbars().size(), 2u);
  EXPECT_EQ(Snackbars().back(), Snackbars().front());
}

TEST_F(CardResolutionTest, ACardThatStaysPendingTimesOutAfterTheLimit) {
  // 1000 pending replies are far more than the 31 posts that fit into the limit, so the card
  // cannot become ready before the time runs out.
  OpenScanView("preview", 1000);
  scanner->QueueCode(kCard);
  Tap("Scan a card");
  PollUntilFailed();
  // 45 s from before the first request, 1.5 s apart: the first post and 30 more.
  EXPECT_EQ(ResolvePosts(), 31u);
  EXPECT_EQ(FailureText(), card_texts::Timeout);
  EXPECT_EQ(ads->Events(), 0);
  EXPECT_FALSE(AudioPlayed());
}

TEST_F(CardResolutionTest, AReadyReplyWithoutASongOrAnUnknownStatusFailsWithTheTimeoutText) {
  OpenScanView("preview");
  // The first body claims Ready but carries no song; the second has a number as its status.
  // Neither gives the page anything to play, and both must end in the failed view rather than in
  // more polling.
  for (const char* body : {R"({"status":"Ready","song":null,"link":null,"links":null})", R"({"status":3})"}) {
    SCOPED_TRACE(body);
    // Setting a fault for the same target again replaces the one from the round before.
    backend->SetFault(std::string(ResolvePost), fake_backend::Fault{.Body = body});
    ScanCard(kCard);
    ASSERT_TRUE(ShowsFailed());
    EXPECT_EQ(FailureText(), card_texts::Timeout);
    EXPECT_EQ(ads->Events(), 0) << "nothing is counted";
    EXPECT_EQ(handoff->ScanCount, 0);
    EXPECT_FALSE(AudioPlayed()) << "nothing is played";
    Tap("Scan the next card");
    Settle();
    // Closes the scan that the tap has opened, so that the next round can start its own.
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    Settle();
  }
}

TEST_F(CardResolutionTest, AFailedCardShowsTheServersMessageAndRetryForcesANewResolution) {
  OpenScanView("preview");
  ScanCard(kFailingCard);
  ASSERT_TRUE(ShowsFailed());
  EXPECT_EQ(FailureText(), "This card has been withdrawn from the game.");
  Tap("Try again");
  Settle();
  auto posts = Requests(ResolvePost);
  // Two posts for two attempts: a failed reply ends the resolution at once and is not polled
  // again.
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_NE(posts[0].Body.find("\"force\":false"), std::string::npos);
  EXPECT_NE(posts[1].Body.find("\"force\":true"), std::string::npos);
  // The backend fails this card again, so the forced attempt comes back to the same view.
  EXPECT_TRUE(ShowsFailed());
}

TEST_F(CardResolutionTest, BackendAndUnexpectedErrorsShowTheErrorOverlayOverTheScanView) {
  struct Case {
    fake_backend::Fault fault;
    std::string expected;
  };
  const Case cases[] = {
      {fake_backend::Fault{.Status = 500}, std::string(ApiException::ServerErrorMessage)},
      {fake_backend::Fault{.InvalidJson = true}, std::string(card_texts::Unexpected)},
      // An empty reply has nothing to wait for: no more polls.
      {fake_backend::Fault{.NoContent = true}, std::string(card_texts::Unexpected)},
  };
  OpenScanView("preview");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    backend->SetFault(std::string(ResolvePost), c.fault);
    ScanCard(kCard);
    // Unlike a card the backend reports as failed, a broken request has no view of its own: the
    // scan view stays and the error lies over it.
    EXPECT_TRUE(ShowsScan());
    ASSERT_TRUE(ShowsError());
    EXPECT_EQ(ErrorText(), c.expected);
    EXPECT_FALSE(ads->Banner()) << "no banner while the error shows";
    Tap("OK");
    EXPECT_FALSE(ShowsError());
    EXPECT_TRUE(ads->Banner());
    EXPECT_EQ(clock->PendingDelays(), 0u) << "no poll follows";
  }
}

TEST_F(CardResolutionTest, AScannerWithoutAPageAndARefusedCameraShowTheErrorOverlay) {
  OpenScanView("preview");
  scanner->Queue(ScanResult{ScanOutcome::PermissionDenied, std::nullopt});
  Tap("Scan a card");
  EXPECT_EQ(ErrorText(), card_texts::CameraPermission);
  // Checked before "OK" is tapped: the refusal itself sends the player to the settings, not the
  // button in the overlay.
  EXPECT_EQ(scanner->SettingsOpened(), 1);
  Tap("OK");

  scanner->FailWithNoPage();
  Tap("Scan a card");
  EXPECT_EQ(ErrorText(), card_texts::Unexpected);
  EXPECT_TRUE(ShowsScan());
}

TEST_F(CardResolutionTest, CancellingWhileAPollWaitsOrARequestRunsChangesNothingLater) {
  // One pending reply is enough to stop the page in a poll delay. It is used up by the first scan,
  // so the second scan's post is answered with the song.
  OpenScanView("spotify", 1);
  launcher->Accept("spotify:");
  scanner->QueueCode(kSpotifyCard);
  Tap("Scan a card");
  RunUntil([&] { return clock->PendingDelays() == 1; }, "a poll delay");
  Tap("Cancel");
  EXPECT_TRUE(ShowsScan());
  // More than three poll intervals, ample time for a poll that had survived the cancel to send its
  // post.
  clock->Advance(milliseconds(5000));
  Settle();
  EXPECT_EQ(ResolvePosts(), 1u) << "a cancelled poll sends nothing more";

  // A reply that arrives just after the cancel must not open the song.
  backend->SetFault(std::string(ResolvePost), fake_backend::Fault{.Delay = milliseconds(300)});
  scanner->QueueCode(kSpotifyCard);
  Tap("Scan a card");
  // The count covers both scans: one post from the cancelled card and one from this. Waiting for
  // it makes sure the cancel meets a request that is already on its way.
  RunUntil([&] { return ResolvePosts() == 2; }, "the second request");
  Tap("Cancel");
  Settle();
  EXPECT_TRUE(ShowsScan());
  // The launcher accepts Spotify links and the late reply holds a song, so an open would show up
  // here if the page still acted on the reply.
  EXPECT_TRUE(Opens().empty());
  EXPECT_EQ(ads->Events(), 0);
}

TEST_F(CardResolutionTest, NextCardStopsTheCardFirstSoALoadingPreviewNeverPlays) {
  OpenScanView("preview");
  backend->SetFault("/api/v1/songs/", fake_backend::Fault{.Delay = milliseconds(300)});
  scanner->QueueCode(kCard);
  Tap("Scan a card");
  // Stops as soon as the playing view shows, while the preview's reply is still held back for 300
  // ms. Waiting for everything to settle would let the preview load before the tap.
  RunUntil([&] { return ShowsPlaying(); }, "the playing view");
  Tap("Next card");
  EXPECT_TRUE(ShowsScan());
  EXPECT_TRUE(scanner->Waiting()) << "the scanner opens at once";
  EXPECT_EQ(ads->InterstitialChances(), 1);
  Settle();
  EXPECT_FALSE(AudioPlayed());
}

TEST_F(CardResolutionTest, ASecondTapWhileTheScannerIsOpenIsIgnored) {
  OpenScanView("preview");
  Tap("Scan a card");
  Tap("Scan a card");
  EXPECT_EQ(scanner->Scans(), 1);
  // Cancelling counts as finishing the scan, which frees the button for the last tap.
  scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
  r.RunUntilIdle();
  Tap("Scan a card");
  EXPECT_EQ(scanner->Scans(), 2) << "a finished scan lets the next one open";
}

TEST_F(CardResolutionTest, ReportRepliesAreShownAndACorrectedCardResolvesAgain) {
  struct Case {
    const char* card;
    std::string_view expected;
  };
  // The order matters: the first two rounds report the same card, so the first is received and the
  // second is a duplicate.
  const Case cases[] = {
      {kSpotifyCard, card_texts::ReportReceived},
      {kSpotifyCard, card_texts::ReportDuplicate},
      {"https://cards.cantivale.app/gb/50", report_texts::Declined},
      {"https://cards.cantivale.app/us/52", card_texts::ReportUnderReview},
  };
  // Web links must open for these rounds, because a song heard as a preview cannot be reported, as
  // the last test shows.
  launcher->Accept("https://");
  OpenScanView("deezer");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    ScanCard(c.card);
    ASSERT_TRUE(ShowsPlaying());
    Tap("Reveal");
    Tap(ui::NowPlayingScreen::ReportLabel);
    Settle();
    EXPECT_EQ(LastSnackbar(), c.expected);
    Tap("Next card");
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    Settle();
  }

  ScanCard(kSpotifyCard);
  // Set after the scan and replacing the whole reply, so it does not matter that this card has
  // been reported twice already.
  backend->SetFault("/api/v1/reports/song", fake_backend::Fault{.Body = R"({"outcome":7,"isDuplicate":false})"});
  Tap("Reveal");
  Tap(ui::NowPlayingScreen::ReportLabel);
  Settle();
  EXPECT_EQ(LastSnackbar(), report_texts::Generic) << "an outcome the page does not know";
  backend->ClearFaults();
  Tap("Next card");
  scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
  Settle();

  // A stored resolution is read first, then posted for when there is none.
  const auto resolves = [&] { return ResolvePosts() + Requests("/api/v1/resolutions/").size(); };
  ScanCard("https://cards.cantivale.app/nl/51");
  // Taken after the first resolution has finished, so any growth comes from the corrected report.
  const std::size_t before = resolves();
  Tap("Reveal");
  Tap(ui::NowPlayingScreen::ReportLabel);
  Settle();
  EXPECT_EQ(LastSnackbar(), card_texts::ReportCorrected);
  EXPECT_GT(resolves(), before) << "the card resolves again";
  EXPECT_TRUE(ShowsPlaying());
}

TEST_F(CardResolutionTest, ADoubleTapOnReportSendsOneReport) {
  launcher->Accept("https://");
  OpenScanView("deezer");
  ScanCard(kSpotifyCard);
  Tap("Reveal");
  Tap(ui::NowPlayingScreen::ReportLabel);
  // Nothing settles between the taps, so the second one arrives while the first report is still
  // under way.
  Tap(ui::NowPlayingScreen::ReportLabel);
  Settle();
  EXPECT_EQ(Requests("/api/v1/reports/song").size(), 1u);
  const auto texts = Snackbars();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), card_texts::ReportReceived), 1);
  // A second report of the same song would be answered as a duplicate, so the absence of that text
  // confirms that just one was sent.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), card_texts::ReportDuplicate), 0);
}

TEST_F(CardResolutionTest, AReportAfterAPreviewSaysThatNothingWasSent) {
  OpenScanView("preview");
  ScanCard(kCard);
  Tap("Reveal");
  Tap(ui::NowPlayingScreen::ReportLabel);
  Settle();
  // The player is told that nothing was sent, and the backend's request log confirms it.
  EXPECT_EQ(LastSnackbar(), report_texts::PreviewNotSent);
  EXPECT_TRUE(Requests("/api/v1/reports/song").empty());
}

}  // namespace
}  // namespace cantivale::app::testing
