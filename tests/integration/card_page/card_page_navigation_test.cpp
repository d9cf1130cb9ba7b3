/*
 * Drives the card page through its views and checks what the back button, other navigations and
 * disposal do to it. A test sets the stored service and the handoff first, then opens the page,
 * which picks its first view from them, and then taps buttons or moves the history. The fixture's
 * handoff, preferences and fakes outlive a page, so they show what a closed page left behind and
 * what the next one starts from.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game_session.hpp"
#include "core/player.hpp"
#include "platform/testing/run_task.hpp"
#include "tests/integration/card_page/card_page_fixture.hpp"
#include "ui/card/message_screen.hpp"

namespace cantivale::app::testing {
namespace {

class CardPageNavigationTest : public CardPageTest {
 protected:
  // The page's services take the backend's address when they are made, on the first OpenPage or
  // StartGame, so the backend has to run before that.
  void SetUp() override { StartBackend(); }

  // The browser's back button: the page either steps back (prevents it) or lets it go.
  bool Back() {
    // True means the navigation went through, false that the page held it back and stepped back
    // itself. The handler is asynchronous, so the loop has to run until it has decided.
    const bool went = platform::RunTask(r.Loop(), r.Navigation().HistoryMovedAsync("http://localhost/previous"));
    r.RunUntilIdle();
    return went;
  }
};

TEST_F(CardPageNavigationTest, TheFirstViewFollowsTheHandoffTheAddressAndTheStoredService) {
  struct Case {
    const char* name;
    core::Text stored_key;
    core::Text entry_mode;
    std::optional<int> initial_view;
    const char* expected;  // picker, start or scan
    int restored_count;
  };
  // Without a stored key the picker wins over both the address and the handoff. Entry modes are
  // compared with their letter case, so "Scanner" counts as a handoff but opens the start view.
  // The count of 4 survives only when a handoff is taken up; the other cases reset it to 0.
  const Case cases[] = {
      {"fresh with a stored key", "deezer", std::nullopt, std::nullopt, "picker", 0},
      {"home address", "deezer", std::nullopt, 1, "start", 0},
      {"home address without a key", std::nullopt, std::nullopt, 1, "picker", 0},
      {"back from a game on the scan view", "deezer", "scanner", std::nullopt, "scan", 4},
      {"back on the start view", "deezer", "start", std::nullopt, "start", 4},
      {"entry mode in other letter case", "deezer", "Scanner", std::nullopt, "start", 4},
      {"handoff without a key", std::nullopt, "scanner", std::nullopt, "picker", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored_key) {
      ChooseService(*c.stored_key);
    } else {
      // The preferences are shared by all rounds, so the key of an earlier case would still be
      // there.
      preferences->Remove(AppSettings::SelectedServiceKeyName);
    }
    handoff->EntryMode = c.entry_mode;
    handoff->StartOption = 2;
    handoff->ScanCount = 4;
    OpenPage(c.initial_view);
    const std::string expected = c.expected;
    EXPECT_EQ(ShowsPicker(), expected == "picker");
    EXPECT_EQ(ShowsStart(), expected == "start");
    EXPECT_EQ(ShowsScan(), expected == "scan");
    EXPECT_EQ(handoff->ScanCount, c.restored_count);
    if (expected == "scan") {
      EXPECT_EQ(r.Find("section.card-scan p").TextContent(), "Played so far: 4 cards");
    }
  }
}

TEST_F(CardPageNavigationTest, BackClosesOverlaysOneAtATimeThenStepsThroughTheViews) {
  ComeBackToScanView("preview");
  StartGame(core::GameMode::Party);
  OpenPage();
  ASSERT_TRUE(Shows("div.modal-panel")) << "a running game is offered first";
  // Queued before the tap, so the scan is answered at once and the error panel opens while the
  // game offer is still shown. Back then has two overlays to close before it reaches the views.
  scanner->Queue(ScanResult{ScanOutcome::PermissionDenied, std::nullopt});
  Tap("Scan a card");
  ASSERT_TRUE(ShowsError());

  EXPECT_FALSE(Back());
  EXPECT_FALSE(ShowsError());
  EXPECT_TRUE(Shows("div.modal-panel"));
  EXPECT_FALSE(Back());
  EXPECT_FALSE(Shows("div.modal-panel"));
  EXPECT_FALSE(Back());
  EXPECT_TRUE(ShowsStart());
  EXPECT_FALSE(Back());
  EXPECT_TRUE(ShowsPicker());
  EXPECT_TRUE(Back()) << "the picker lets the navigation through";
}

TEST_F(CardPageNavigationTest, BackFromResolvingCancelsAndFromPlayingStopsWithoutScanning) {
  ComeBackToScanView("preview");
  // SetUp has started a backend that resolves without pending polls. It is replaced before
  // OpenPage, while the services can still take the new address.
  backend = nullptr;
  StartBackend(5);
  OpenPage();
  scanner->QueueCode("https://cards.cantivale.app/de/1");
  Tap("Scan a card");
  // One pending delay means the page is between two polls. The manual clock is not advanced, so
  // the card stays in resolving until Back is called.
  RunUntil([&] { return clock->PendingDelays() == 1; }, "a poll delay");
  EXPECT_FALSE(Back());
  EXPECT_TRUE(ShowsScan());
  EXPECT_EQ(clock->PendingDelays(), 0u) << "the job's wait was cancelled";
}

TEST_F(CardPageNavigationTest, BackFromPlayingStopsThePreviewAndShowsTheScanView) {
  ComeBackToScanView("preview");
  OpenPage();
  ScanCard("https://cards.cantivale.app/de/1");
  ASSERT_TRUE(ShowsPlaying());
  EXPECT_FALSE(Back());
  EXPECT_TRUE(ShowsScan());
  // The one scan is that of ScanCard; stepping back to the scan view must not open the scanner
  // again.
  EXPECT_EQ(scanner->Scans(), 1) << "no scan starts";
  // Searching backwards from position 0 can match only at the start, so this tests that the last
  // log entry begins with "release ".
  EXPECT_EQ(audio->Log().back().rfind("release ", 0), 0u) << "the preview was stopped";
}

TEST_F(CardPageNavigationTest, TheHomeEntryIsPushedOnceAndNeverFromThePicker) {
  ChooseService("youtube");
  OpenPage();
  EXPECT_TRUE(r.Navigation().History().empty());
  // The first Continue pushes the home entry. The second one reaches the start view again but must
  // find that entry already made.
  Tap("Continue");
  Tap("Back to music services");
  Tap("Continue");
  const auto& history = r.Navigation().History();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].Uri, "http://localhost/?view=1");
  // A pushed entry, unlike a replaced one, leaves the picker's address behind it in the history.
  EXPECT_FALSE(history[0].Replace);
  EXPECT_TRUE(ShowsStart()) << "the page's own navigation is let through without a step back";
}

TEST_F(CardPageNavigationTest, LinkClicksAreNeverInterceptedButOtherNavigationsStepBack) {
  ComeBackToScanView("preview");
  OpenPage();
  const std::size_t shown = r.Navigation().History().size();
  EXPECT_TRUE(platform::RunTask(r.Loop(), r.Navigation().LinkClickedAsync("http://localhost/elsewhere")));
  // Called from code and not by a link, so the page treats it like a back step and prevents it;
  // the history grows by the link click alone.
  r.Navigation().NavigateTo("http://localhost/other");
  r.RunUntilIdle();
  EXPECT_EQ(r.Navigation().History().size(), shown + 1) << "only the link click went through";
}

TEST_F(CardPageNavigationTest, BannersOnlyOnTheScanViewWithoutAnErrorAndNotAfterDisposal) {
  ComeBackToScanView("preview");
  OpenPage();
  EXPECT_TRUE(ads->Banner());
  Tap("Preview in app: change music service");
  EXPECT_FALSE(ads->Banner());
  Tap("Continue");
  Tap("Scan cards");
  // No answer was queued, so a scan opened by the tap waits until it is cancelled here.
  scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
  r.RunUntilIdle();
  EXPECT_TRUE(ads->Banner());
  // Rendering another component disposes the page, which has to withdraw its banner.
  r.Render<ui::MessageScreen>();
  EXPECT_FALSE(ads->Banner());
}

TEST_F(CardPageNavigationTest, AnInvalidBackendAddressSaysWhyAndLeavesThePlayerOnTheSettings) {
  // Cleared before OpenPage, because the address is read when the services are made.
  server_url = "";
  ChooseService("deezer");
  // The home address asks for the start view, which would push its history entry.
  OpenPage(1);
  EXPECT_EQ(Snackbars(), std::vector<std::string>{std::string(ApiException::AccessMessage)});
  // A single entry shows that the page stopped before the start view could push its own.
  ASSERT_EQ(r.Navigation().History().size(), 1u) << r.Navigation().History().back().Uri;
  EXPECT_EQ(r.Navigation().History()[0].Uri, "http://localhost/settings");
  EXPECT_EQ(r.Navigation().Uri(), "http://localhost/settings");
  EXPECT_TRUE(launcher->Calls().empty()) << "no service options are loaded";
  EXPECT_EQ(ads->Syncs(), 0);
}

TEST_F(CardPageNavigationTest, ADisposedPageIsNoLongerSubscribedToTheWindow) {
  ChooseService("deezer");
  OpenPage();
  // Shows that the page got through its start, so the zero below is not that of a page that never
  // ran.
  ASSERT_EQ(ads->Syncs(), 1);
  // Disposing the page removes its subscription: a resume after it reaches nothing.
  r.Render<ui::MessageScreen>();
  window->Resumed.Raise();
  r.RunUntilIdle();
  EXPECT_EQ(hook->refreshes, 0);
}

TEST_F(CardPageNavigationTest, TheSettingsRoundTripRestoresTheScanViewAndCount) {
  ComeBackToScanView("preview");
  OpenPage();
  ScanCard("https://cards.cantivale.app/de/1");
  Tap("Next card");
  // Next card opens the scanner again. Cancelling that scan leads back to the scan view and adds
  // nothing to the count, which stays at 1 for the one card resolved.
  scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
  Settle();
  Tap("Settings");
  EXPECT_EQ(r.Navigation().History().back().Uri, "http://localhost/settings");
  // The page is not opened again here: the check is on the handoff from which the next page would
  // restore the view and the count.
  EXPECT_EQ(handoff->EntryMode, std::string(HandoffState::ScannerEntryMode));
  EXPECT_EQ(handoff->ScanCount, 1);
}

}  // namespace
}  // namespace cantivale::app::testing
