/*
 * Plays through the set-up of a game: what is loaded from the saved files, what edits save, how
 * the count of matching songs follows the filters, and when a start is allowed, refused or failed.
 * Tests edit the rows, chips and selects, then compare the hint and the start button with what the
 * stores hold and what the backend received. The page waits before it asks for a count, so tests
 * either advance the manual clock by exact steps or let Settle run the wait out. Faults set on a
 * backend path stay in force until they are replaced or cleared.
 */
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/pages/game/game_page_texts.hpp"
#include "platform/runtime/script_runtime.hpp"
#include "tests/integration/api_client_fixture.hpp"
#include "tests/integration/game_page_fixture.hpp"
#include "ui/game/game_texts.hpp"

namespace cantivale::app {
namespace {

using std::chrono::milliseconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Ends in the question mark so that, as a prefix, it does not match longer paths such as that of
// the count.
constexpr std::string_view SongPages = "/api/v1/songs?";

// Gives the players P0, P1 and so on with the ids id0, id1, and no photos.
std::vector<SavedPlayer> SavedPlayers(int count) {
  std::vector<SavedPlayer> players;
  for (int i = 0; i < count; ++i)
    players.push_back({"id" + std::to_string(i), "P" + std::to_string(i), std::nullopt});
  return players;
}

class GamePageSetupTest : public GamePageTest {
 protected:
  platform::RenderedElement TagChip(const std::string& key) {
    const std::string selector = "div.tag-chips button[data-key=\"" + key + "\"]";
    // The toggle is clicked just when the chip is not shown. The chip is then looked up in the new
    // render.
    if (!Shows(selector)) r_.Click(r_.Find("button.tags-toggle"));
    return r_.Find(selector);
  }
  std::vector<std::string> SelectedTags() {
    std::vector<std::string> keys;
    for (const auto& chip : r_.FindAll("div.tag-chips button[aria-pressed=\"true\"]")) {
      keys.push_back(*chip.GetAttribute("data-key"));
    }
    return keys;
  }
  std::vector<std::string> StepperValues() {
    std::vector<std::string> values;
    for (const auto& value : r_.FindAll(".stepper-value")) values.push_back(value.TextContent());
    return values;
  }
  bool StartEnabled() { return !Button("Start game").HasAttribute("disabled"); }
  int TagCount(const std::string& key) {
    // Kept in a local so that the tags live as long as the loop over them. A key the catalogue
    // does not list gives -1, which no count equals.
    const auto facets = backend_.GetCatalog().Facets();
    for (const auto& tag : *facets.Tags) {
      if (tag.Key == key) return tag.Count;
    }
    return -1;
  }
};

struct SavedSettingsCase {
  int SavedTarget;
  int SavedMistakes;
  std::string Target;
  std::string Mistakes;
};

TEST_F(GamePageSetupTest, SavedSetupLoadsWithinTheLimitsOfTheMode) {
  // The first case lies above the limits and comes back as 30 and 10. The second lies below: 1 is
  // raised to 3, and -1 mistakes shows as no limit. The third is within them and stays as saved.
  const std::vector<SavedSettingsCase> cases{{50, 12, "30", "10"}, {1, -1, "3", "∞"}, {12, 4, "12", "4"}};
  // Two more than the page shows: the check below expects the first ten.
  players_->SavePlayers(false, SavedPlayers(12));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.SavedTarget);
    players_->SaveSettings(
        {1970, 1989, core::MakeList<std::string>({"rock", "no-such-tag"}), c.SavedTarget, c.SavedMistakes});
    Reopen("party");
    auto rows = r_.FindAll("li.setup-player input");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows.front().GetAttribute("value"), "P0");
    EXPECT_THAT(StepperValues(), ElementsAre(c.Target));
    EXPECT_THAT(SelectedTags(), ElementsAre("rock")) << "a tag the catalogue does not list is dropped";
    EXPECT_TRUE(r_.FindAll("select.year-select")[0].Find("option[value=\"1970\"]").HasAttribute("selected"));
    // Solo has a second stepper, for the mistakes, while the party set-up shows just the target.
    Reopen("solo");
    EXPECT_THAT(StepperValues(), ElementsAre(c.Target, c.Mistakes));
  }
}

TEST_F(GamePageSetupTest, EditsSaveNamedOrPhotographedRowsTrimmed) {
  auto picked = services_.app_data / "IMG_0001.JPG";
  // The file has to exist because the store makes its own copy of the picked photo.
  std::ofstream(picked, std::ios::binary) << "jpeg bytes";
  picker_->Files = {{"IMG_0001.JPG", picked}};
  Open("party");
  r_.Click(r_.FindAll("button.setup-player-photo").at(1));
  Tap("Choose from library");
  // This third row gets neither a name nor a photo, which is why two players are saved below and
  // not three.
  Tap("Add player");
  // Without the commit the field is never left, so the check also shows that typing alone saves.
  TypeName(0, "  Ann ", false);
  r_.Click(TagChip("rock"));
  auto saved = players_->LoadPlayers(false);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].Name, "Ann");
  EXPECT_EQ(saved[1].Name, "");
  EXPECT_TRUE(saved[1].PhotoFile) << "a photo row is saved without a name";
  EXPECT_EQ(r_.FindAll("li.setup-player input")[0].GetAttribute("value"), "  Ann ") << "the row keeps what was typed";
  EXPECT_THAT(*players_->LoadSettings().Tags, ElementsAre("rock"));
}

TEST_F(GamePageSetupTest, QuickEditsSendOneCountForTheLastFilters) {
  Open("party");
  NameRows({"Ann", "Bo"});
  Settle();
  // The opening and the names may have sent counts of their own, so the test compares with the
  // number reached so far.
  auto counts = Requests(ApiClient::CountPath);
  r_.Click(TagChip("pop"));
  EXPECT_EQ(Hint(), ui::texts::CountingSongs) << "no count from the moment of the edit";
  clock_->Advance(milliseconds(100));
  // Takes pop off again, which leaves rock as the one selected tag. These edits come at 100 ms and
  // start the wait afresh.
  r_.Click(TagChip("pop"));
  r_.Click(TagChip("rock"));
  // Now 300 ms after the first edit but 200 ms after the last. A wait left over from the first
  // edit would have sent its request by now.
  clock_->Advance(milliseconds(200));
  r_.RunUntilIdle();
  EXPECT_EQ(Requests(ApiClient::CountPath), counts) << "the earlier edits' waits were cancelled";
  // Completes 250 ms since the last edit, the point at which the count is sent.
  clock_->Advance(milliseconds(50));
  RunUntil([&] { return Hint() != ui::texts::CountingSongs; }, "the count");
  EXPECT_EQ(Requests(ApiClient::CountPath), counts + 1);
  // The number of rock songs shows that the single request carried the last filters and not those
  // of the first edit.
  EXPECT_THAT(Hint(), StartsWith(std::to_string(TagCount("rock"))));
}

TEST_F(GamePageSetupTest, EditDuringACountDropsItsLateReply) {
  Open("party");
  NameRows({"Ann", "Bo"});
  Settle();
  r_.Change(r_.FindAll("select.year-select")[0], "2090");
  // Runs out the page's wait so that the request really leaves before the next edit.
  clock_->Advance(milliseconds(250));
  r_.RunUntilIdle();  // the count request for 2090 is on its way
  r_.Change(r_.FindAll("select.year-select")[0], "");
  RunUntil([&] { return Hint() != ui::texts::CountingSongs; }, "the count");
  // Gives the reply for 2090 time to arrive. If it were still accepted, it would replace the hint
  // for the whole catalogue.
  Settle();
  EXPECT_EQ(Hint(), ui::texts::GroupedNumber(backend_.GetCatalog().Facets().TotalSongs) +
                        std::string(ui::texts::MatchingSongs));
}

TEST_F(GamePageSetupTest, FailedCountLeavesTheStartOpenAndAnEmptyCountIsZero) {
  Open("party");
  NameRows({"Ann", "Bo"});
  // Set after the opening, so the catalogue is there and just the count fails.
  backend_.SetFault(std::string(ApiClient::CountPath), StatusFault(500));
  r_.Click(TagChip("rock"));
  Settle();
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(ApiException::ServerErrorMessage));
  EXPECT_EQ(Hint(), ui::texts::CountUnavailable);
  EXPECT_TRUE(StartEnabled());

  for (auto empty :
       {FaultWith(&fake_backend::Fault::JsonNull, true), FaultWith(&fake_backend::Fault::NoContent, true)}) {
    backend_.SetFault(std::string(ApiClient::CountPath), empty);
    // The click takes rock off in the first round and puts it back in the second. Either way the
    // filters change, and that is what asks for a new count.
    r_.Click(TagChip("rock"));
    Settle();
    EXPECT_EQ(Hint(), ui::texts::TooFewSongs) << "a reply without a count counts no song";
    EXPECT_FALSE(StartEnabled());
  }

  // The next click sends a count that is answered normally, which shows that the earlier failures
  // leave nothing behind.
  backend_.ClearFaults();
  r_.Click(TagChip("rock"));
  Settle();
  EXPECT_THAT(Hint(), ::testing::EndsWith(ui::texts::MatchingSongs));
}

TEST_F(GamePageSetupTest, FailedCatalogueShowsItsMessageAndRetryClearsIt) {
  // Has to be set before the page opens, because the opening itself asks for the catalogue.
  backend_.SetFault(std::string(ApiClient::FacetsPath), StatusFault(500));
  Open("party");
  EXPECT_EQ(Text("div.catalog-state p"), ApiException::ServerErrorMessage);
  // With the names valid, the missing catalogue is what keeps the start closed.
  NameRows({"Ann", "Bo"});
  Settle();
  EXPECT_EQ(Hint(), ui::texts::CatalogMissing) << "a count does not stand in for the catalogue";
  EXPECT_FALSE(StartEnabled());

  fake_backend::Fault slow;
  // This fault replaces the failing one and merely delays, so the retry succeeds, but late enough
  // to read the loading text first.
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(ApiClient::FacetsPath), slow);
  Tap("Try again");
  EXPECT_EQ(Text("div.catalog-state p"), ui::texts::LoadingCatalog) << "cleared before the retry is answered";
  RunUntil([&] { return Shows("select.year-select"); }, "the catalogue");
  Settle();
  EXPECT_TRUE(StartEnabled());
}

TEST_F(GamePageSetupTest, MalformedCatalogueReplyIsAFailureThePlayerSees) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), FaultWith(&fake_backend::Fault::InvalidJson, true));
  Open("party");
  // The page shows a text of its own here, whereas a server error shows the message of the
  // exception.
  EXPECT_EQ(Text("div.catalog-state p"), game_texts::CatalogFailed);
}

TEST_F(GamePageSetupTest, PickedPhotoIsSavedAndRemovingItDeletesTheFile) {
  auto picked = services_.app_data / "IMG_0001.JPG";
  std::ofstream(picked, std::ios::binary) << "jpeg bytes";
  picker_->Files = {{"IMG_0001.JPG", picked}};
  Open("party");
  TypeName(0, "Ann");
  Tap("Photo of Ann");
  Tap("Choose from library");
  auto saved = players_->LoadPlayers(false);
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_TRUE(saved[0].PhotoFile);
  EXPECT_NE(*saved[0].PhotoFile, "IMG_0001.JPG") << "the store names the file";
  EXPECT_THAT(*r_.Find("li.setup-player img.initials-avatar").GetAttribute("src"), StartsWith("stored:"));
  // The path is built before the photo is removed, since the saved player no longer names the file
  // afterwards.
  auto stored = players_->PhotoFolder() / *saved[0].PhotoFile;
  EXPECT_TRUE(std::filesystem::exists(stored));

  Tap("Photo of Ann");
  Tap("Remove photo");
  EXPECT_FALSE(Shows("li.setup-player img.initials-avatar"));
  EXPECT_FALSE(std::filesystem::exists(stored));
  EXPECT_EQ(players_->LoadPlayers(false).at(0).PhotoFile, std::nullopt);
}

// One way in which taking a photo fails. Error is what the picker throws, null for nothing.
// MissingFile makes it return a path where no file exists, so the copy fails. Level and Text are
// the one message expected.
struct PhotoProblem {
  std::string Name;
  std::string_view Button;
  bool CaptureSupported;
  std::exception_ptr Error;
  bool MissingFile;
  platform::kit::Severity Level;
  std::string_view Text;
};

TEST_F(GamePageSetupTest, PhotoProblemsAreToldAndLeaveTheRow) {
  std::vector<PhotoProblem> problems{
      {"no camera", "Take a photo", false, nullptr, false, Severity::Info, game_texts::CameraUnavailable},
      {"refused", "Choose from library", true, std::make_exception_ptr(platform::MediaPermissionException("no")),
       false, Severity::Warning, game_texts::PhotoPermission},
      {"copy fails", "Choose from library", true, nullptr, true, Severity::Warning, game_texts::PhotoNotSaved},
      {"not a photo", "Choose from library", true,
       std::make_exception_ptr(platform::ScriptException("The page's photo is not a JPEG picture.")), false,
       Severity::Warning, game_texts::PhotoUnusable},
  };
  Open("party");
  // The photo button is labelled with the player's name, so the row needs one before it can be
  // found.
  TypeName(0, "Ann");
  for (const auto& problem : problems) {
    SCOPED_TRACE(problem.Name);
    // All cases share one page and one picker, so the messages and the picker's state are set anew
    // for each. A row harmed by one problem would also trip the cases after it.
    shown_.clear();
    picker_->CaptureSupported = problem.CaptureSupported;
    picker_->Error = problem.Error;
    picker_->Files.clear();
    if (problem.MissingFile) picker_->Files = {{"gone.jpg", services_.app_data / "gone.jpg"}};
    Tap("Photo of Ann");
    Tap(problem.Button);
    EXPECT_THAT(Snackbars(problem.Level), ElementsAre(problem.Text));
    EXPECT_FALSE(Shows("li.setup-player img.initials-avatar"));
  }
}

TEST_F(GamePageSetupTest, StartWithAnInvalidSetupOrWhileStartingDoesNothing) {
  Open("party");
  // The second row is left without a name, which is enough to keep the start closed.
  NameRows({"Ann", ""});
  EXPECT_FALSE(StartEnabled());

  NameRows({"Ann", "Bo"});
  Settle();
  // The first page of songs is held back, so the second tap meets a start
  // still in flight however quickly the backend would answer.
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  TapTwice("Start game");
  EXPECT_EQ(Text("footer button"), "Starting…");
  RunUntil([&] { return ShowsTurnStart(); }, "the first turn");
  // One request for songs means that the second tap did not begin a start of its own.
  EXPECT_EQ(Requests(SongPages), 1u);
  EXPECT_THAT(Game()->Players()[0]->Name(), "Ann");
}

TEST_F(GamePageSetupTest, RefusedOrFailedStartStaysOnTheSetupWithAMessage) {
  Open("party");
  NameRows({"Ann", "Bo"});
  // Without a count the start stays open; the store finds too few songs.
  backend_.SetFault(std::string(ApiClient::CountPath), StatusFault(500));
  // No song matches this year, but with the count failing the page cannot know that, so the
  // refusal has to come from the store.
  r_.Change(r_.FindAll("select.year-select")[0], "2090");
  Settle();
  Tap("Start game");
  // The first warning is that of the failed count, so the wait is for a second one.
  RunUntil([&] { return Snackbars(Severity::Warning).size() > 1; }, "the refusal");
  EXPECT_THAT(Snackbars(Severity::Warning),
              ElementsAre(ApiException::ServerErrorMessage, GameStore::NotEnoughSongsMessage));
  EXPECT_TRUE(ShowsSetup());
  EXPECT_EQ(Text("footer button"), "Start game");

  // Clears the filter so that the next start fails because of the backend and not for want of
  // songs.
  r_.Change(r_.FindAll("select.year-select")[0], "");
  Settle();
  backend_.SetFault(std::string(SongPages), StatusFault(500));
  Tap("Start game");
  RunUntil([&] { return !Snackbars(Severity::Error).empty(); }, "the error");
  // A failed request is shown as an error, while the refusal above was a warning. In both cases
  // the player stays on the set-up, and no session is left in the store.
  EXPECT_THAT(Snackbars(Severity::Error), ElementsAre(ApiException::ServerErrorMessage));
  EXPECT_TRUE(ShowsSetup());
  EXPECT_EQ(Game(), nullptr);
}

}  // namespace
}  // namespace cantivale::app
