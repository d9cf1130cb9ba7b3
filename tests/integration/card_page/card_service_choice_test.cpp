/*
 * Checks the choice of a music service and the start options behind it, up to the open scanner or
 * the navigation to a game. The rows depend on which apps the fake launcher accepts and on the
 * stored service; an option may first raise a dialog about a running game or about consent. Tests
 * put the launcher, the stored service, the game and the hook in place before they open the page,
 * because it reads them while opening. Coming back to the app is played by raising the window's
 * Resumed event, after which the page looks at the installed apps and the consent again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_session.hpp"
#include "core/player.hpp"
#include "tests/integration/card_page/card_page_fixture.hpp"
#include "ui/card/start_screen.hpp"

namespace cantivale::app::testing {
namespace {

class CardServiceChoiceTest : public CardPageTest {
 protected:
  // Starts the backend alone; the page is left to the tests, which have to prepare their state
  // first.
  void SetUp() override { StartBackend(); }

  // Queries the page anew on each call, so an index refers to the latest rendering. The rows
  // follow the order of the catalog, with the preview last.
  std::vector<platform::RenderedElement> Rows() const { return r.FindAll("button.card-service-row"); }
  std::string RowName(std::size_t i) const { return Rows()[i].Find(".card-service-name").TextContent(); }
  // Matches the ending of a class modifier. The attribute can be dereferenced because the rows
  // were found by their class.
  bool Unavailable(std::size_t i) const {
    return Rows()[i].GetAttribute("class")->find("--unavailable") != std::string::npos;
  }

  std::string LastNavigation() { return r.Navigation().History().empty() ? "" : r.Navigation().History().back().Uri; }
};

TEST_F(CardServiceChoiceTest, WithNoAppInstalledOnlyTheYouTubeServicesAndThePreviewAreSelectable) {
  OpenPage();
  ASSERT_EQ(Rows().size(), core::ServiceCatalog::Items()->size() + 1);
  // Stops before the preview row, which has no entry in the catalog. Writing i + 1 on the left
  // also avoids the wrap-around that size() - 1 gives for an empty list.
  for (std::size_t i = 0; i + 1 < Rows().size(); ++i) {
    const std::string key = *(*core::ServiceCatalog::Items())[i].Key;
    SCOPED_TRACE(key);
    // The launcher accepts nothing here, so a service is available exactly when it belongs to
    // YouTube.
    EXPECT_EQ(Unavailable(i), !MusicAppLauncher::IsYouTubeKey(key));
  }
  EXPECT_EQ(RowName(Rows().size() - 1), *core::ServiceCatalog::Preview().Name);
  EXPECT_FALSE(Unavailable(Rows().size() - 1));
}

TEST_F(CardServiceChoiceTest, AMissingAppOffersItsStorePageAndWarnsWhenItCannotOpen) {
  // The store can be opened but Spotify links cannot, which is what makes the app count as
  // missing.
  launcher->Accept("itms-apps:");
  OpenPage();
  r.Click(Rows()[0]);  // Spotify, not installed
  Tap("Open the app store");
  Settle();
  ASSERT_EQ(Opens().size(), 1u);
  EXPECT_TRUE(Opens()[0].starts_with("open itms-apps:"));
  EXPECT_TRUE(Snackbars().empty());

  r.Click(Rows()[4]);  // Deezer
  // Fails the launcher after the row was clicked, so that the failure hits the store page and not
  // the check for the app.
  launcher->Fail();
  Tap("Open the app store");
  Settle();
  EXPECT_EQ(Snackbars(), std::vector<std::string>{card_texts::StorePageFailed("Deezer")});
  EXPECT_FALSE(settings->SelectedServiceKey()) << "offering the store page selects nothing";
}

TEST_F(CardServiceChoiceTest, AStoredServiceWhoseAppWasRemovedIsNotPreselectedButStaysStored) {
  ChooseService("spotify");
  OpenPage();
  for (auto& row : Rows()) EXPECT_EQ(row.GetAttribute("aria-pressed"), "false");
  EXPECT_EQ(settings->SelectedServiceKey(), "spotify");

  launcher->Accept("spotify:");
  // Accepting the prefix changes nothing on the page by itself; the return to the app makes it
  // check again. The row becomes available, but the choice dropped at opening does not come back.
  window->Resumed.Raise();
  Settle();
  EXPECT_EQ(Rows()[0].GetAttribute("aria-pressed"), "false") << "the page's copy was cleared";
  EXPECT_FALSE(Unavailable(0)) << "after coming back from the store the app shows as installed";
  EXPECT_EQ(hook->refreshes, 1);
}

TEST_F(CardServiceChoiceTest, ChoosingAServiceStoresItAndContinueShowsTheStartView) {
  OpenPage();
  // Without a stored or tapped service there is nothing to continue with.
  EXPECT_TRUE(r.Find("footer button").HasAttribute("disabled"));
  r.Click(Rows()[3]);  // YouTube: plays in the browser
  EXPECT_EQ(settings->SelectedServiceKey(), "youtube");
  Tap("Continue");
  EXPECT_TRUE(ShowsStart());
  EXPECT_NE(r.Find("footer").TextContent().find("YouTube"), std::string::npos);
}

TEST_F(CardServiceChoiceTest, PickingScanCardsOpensTheScannerAtOnce) {
  ChooseService("youtube");
  OpenPage(1);
  Tap("Scan cards");
  EXPECT_TRUE(ShowsScan());
  EXPECT_TRUE(scanner->Waiting());
}

TEST_F(CardServiceChoiceTest, AGameOfTheOtherModeAsksFirstAndTheSameModeResumes) {
  ChooseService("youtube");
  StartGame(core::GameMode::Party);
  games->SetSuspended(true);  // left through the quit prompt
  OpenPage(1);
  EXPECT_FALSE(Shows("div.modal-panel")) << "a suspended game does not prompt at once";
  // Opening the page clears the mark, so the game then counts as an ordinary running one and the
  // dialog waits for a conflicting choice.
  EXPECT_FALSE(games->Suspended());

  r.Click(r.FindAll("button.card-option-row")[1]);  // solo
  ASSERT_TRUE(Shows("div.modal-panel"));
  EXPECT_NE(r.Find("div.modal-panel h2").TextContent().find("party"), std::string::npos);
  EXPECT_TRUE(r.Navigation().History().size() <= 1u);

  Tap("Continue the game");
  EXPECT_EQ(LastNavigation(), "http://localhost/game/party");

  // Choosing solo again raises the dialog a second time, since continuing left the party game in
  // place. Ending the game does not navigate by itself; the click after it goes to solo without a
  // question.
  r.Click(r.FindAll("button.card-option-row")[1]);
  Tap("End the game");
  EXPECT_FALSE(games->Session());
  r.Click(r.FindAll("button.card-option-row")[1]);
  EXPECT_EQ(LastNavigation(), "http://localhost/game/solo");
  EXPECT_EQ(handoff->StartOption, 2);
}

TEST_F(CardServiceChoiceTest, AHookThatNeedsConsentAsksUnlessPreviewsOrSkipped) {
  hook->required = true;
  ChooseService("youtube");
  OpenPage(1);
  Tap("Scan cards");
  ASSERT_TRUE(Shows("div.modal-panel"));
  // The scanner must stay closed while the question is open.
  EXPECT_EQ(scanner->Scans(), 0);

  Tap("Allow");
  EXPECT_EQ(hook->requests, 1);
  EXPECT_TRUE(Shows("div.modal-panel")) << "the answer comes when the app resumes";
  // The hook still reports consent as required when the app resumes, so this is the declined case.
  window->Resumed.Raise();
  Settle();
  EXPECT_FALSE(Shows("div.modal-panel"));
  EXPECT_TRUE(scanner->Waiting()) << "an unsatisfied request counts as declined and the option goes ahead";
}

TEST_F(CardServiceChoiceTest, UsePreviewAndSkipLetTheOptionGoAhead) {
  struct Case {
    const char* button;
    std::string stored_after;
  };
  for (const Case& c : {Case{"Use previews", "preview"}, Case{"Not now", "youtube"}}) {
    SCOPED_TRACE(c.button);
    // The rounds share their state, so all of it is set again: the first one leaves "preview" as
    // the stored service, which would spoil the second.
    hook->required = true;
    ChooseService("youtube");
    handoff->EntryMode = std::nullopt;
    OpenPage(1);
    Tap("Scan cards");
    Tap(c.button);
    // "Use previews" overwrites the stored YouTube choice; "Not now" goes ahead and leaves it
    // alone.
    EXPECT_EQ(settings->SelectedServiceKey(), c.stored_after);
    EXPECT_TRUE(scanner->Waiting());
    scanner->Answer(ScanResult{ScanOutcome::Cancelled, std::nullopt});
    r.RunUntilIdle();
  }
}

}  // namespace
}  // namespace cantivale::app::testing
