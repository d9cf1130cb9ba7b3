#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/pages/game/game_page_texts.hpp"
#include "tests/integration/api_client_fixture.hpp"
#include "tests/integration/game_page_fixture.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using std::chrono::milliseconds;

constexpr std::string_view SongPages = "/api/v1/songs?";

std::vector<SavedPlayer> SavedPlayers(int count) {
  std::vector<SavedPlayer> players;
  for (int i = 0; i < count; ++i) players.push_back({"id" + std::to_string(i), "P" + std::to_string(i), std::nullopt});
  return players;
}

struct SavedSettingsCase {
  int SavedTarget;
  int SavedMistakes;
  int Target;
  int Mistakes;
};

class GamePageSavedSettingsTest : public GamePageTest, public ::testing::WithParamInterface<SavedSettingsCase> {};

TEST_P(GamePageSavedSettingsTest, SavedSetupLoadsWithinTheLimitsOfTheMode) {
  players_->SavePlayers(false, SavedPlayers(12));
  players_->SaveSettings({1970, 1989, core::MakeList<std::string>({"rock", "no-such-tag"}), GetParam().SavedTarget,
                          GetParam().SavedMistakes});
  auto& page = Open("party");
  const auto& setup = *page.Setup();
  EXPECT_EQ(setup.Players.size(), 10u);
  EXPECT_EQ(setup.Players.front()->Name, "P0");
  EXPECT_EQ(setup.YearFrom, 1970);
  EXPECT_EQ(setup.YearTo, 1989);
  EXPECT_THAT(setup.Tags, ElementsAre("rock")) << "a tag the catalogue does not list is dropped";
  EXPECT_EQ(setup.TargetCards, GetParam().Target);
  EXPECT_EQ(setup.MaxMistakes, GetParam().Mistakes);
}

INSTANTIATE_TEST_SUITE_P(Limits, GamePageSavedSettingsTest,
                         ::testing::Values(SavedSettingsCase{50, 12, 30, 10}, SavedSettingsCase{1, -1, 3, 0},
                                           SavedSettingsCase{12, 4, 12, 4}));

TEST_F(GamePageTest, EditsSaveNamedOrPhotographedRowsTrimmed) {
  auto& page = Open("party");
  auto& rows = page.Setup()->Players;
  rows[0]->Name = "  Ann ";
  rows[1]->Name = " ";
  rows[1]->PhotoFile = "photo.jpg";
  rows.push_back(std::make_shared<ui::PlayerEntry>());
  page.Setup()->Tags.insert("rock");
  Run(page.OnSetupChangedAsync());
  EXPECT_EQ(players_->LoadPlayers(false),
            (std::vector<SavedPlayer>{{*rows[0]->Id, "Ann", std::nullopt}, {*rows[1]->Id, "", "photo.jpg"}}));
  EXPECT_EQ(rows[0]->Name, "  Ann ") << "the row keeps what was typed";
  EXPECT_THAT(*players_->LoadSettings().Tags, ElementsAre("rock"));
}

TEST_F(GamePageTest, QuickEditsSendOneCountForTheLastFilters) {
  auto& page = Open("party");
  auto counts = Requests(ApiClient::CountPath);
  Start(page.OnSetupChangedAsync());
  r_.RunUntilIdle();
  EXPECT_EQ(page.MatchingCount(), std::nullopt) << "absent from the moment of the edit";
  clock_->Advance(milliseconds(100));
  page.Setup()->Tags.insert("rock");
  Start(page.OnSetupChangedAsync());
  r_.RunUntilIdle();
  clock_->Advance(milliseconds(200));
  r_.RunUntilIdle();
  EXPECT_EQ(Requests(ApiClient::CountPath), counts) << "the first edit's wait was cancelled";
  clock_->Advance(milliseconds(50));
  RunUntil([&] { return page.MatchingCount().has_value(); });
  EXPECT_EQ(Requests(ApiClient::CountPath), counts + 1);
  const auto& tags = *page.Catalog()->Tags;
  auto rock = std::find_if(tags.begin(), tags.end(), [](const auto& tag) { return tag.Key == "rock"; });
  EXPECT_EQ(page.MatchingCount(), rock->Count);
}

TEST_F(GamePageTest, EditDuringACountDropsItsLateReply) {
  auto& page = Open("party");
  page.Setup()->YearFrom = 2090;
  Start(page.OnSetupChangedAsync());
  clock_->Advance(milliseconds(250));
  r_.RunUntilIdle();  // the count request for 2090 is on its way
  page.Setup()->YearFrom.reset();
  Start(page.OnSetupChangedAsync());
  RunUntil([&] { return page.MatchingCount().has_value(); });
  EXPECT_EQ(page.MatchingCount(), page.Catalog()->TotalSongs);
}

TEST_F(GamePageTest, FailedCountWarnsAndNoLongerClaimsToCount) {
  auto& page = Open("party");
  backend_.SetFault(std::string(ApiClient::CountPath), StatusFault(500));
  Run(page.OnSetupChangedAsync());
  EXPECT_EQ(page.MatchingCount(), std::nullopt);
  EXPECT_TRUE(page.CountFailed());
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(ApiException::ServerErrorMessage));
  backend_.ClearFaults();
  Run(page.OnSetupChangedAsync());
  EXPECT_FALSE(page.CountFailed());
  EXPECT_TRUE(page.MatchingCount());
}

TEST_F(GamePageTest, FailedCatalogueShowsItsMessageAndRetryClearsIt) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), StatusFault(500));
  auto& page = Open("party");
  EXPECT_EQ(page.CatalogError(), ApiException::ServerErrorMessage);
  EXPECT_EQ(page.Catalog(), std::nullopt);
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(ApiClient::FacetsPath), slow);
  Start(page.LoadCatalogAsync());
  r_.RunUntilIdle();
  EXPECT_EQ(page.CatalogError(), std::nullopt) << "cleared before the retry is answered";
  RunUntil([&] { return page.Catalog() && page.MatchingCount(); });
  EXPECT_EQ(page.CatalogError(), std::nullopt);
}

TEST_F(GamePageTest, MalformedCatalogueReplyIsAFailureThePlayerSees) {
  backend_.SetFault(std::string(ApiClient::FacetsPath), FaultWith(&fake_backend::Fault::InvalidJson, true));
  auto& page = Open("party");
  EXPECT_EQ(page.CatalogError(), game_texts::CatalogFailed);
}

TEST_F(GamePageTest, PickedPhotoIsSavedAndRemovingItDeletesTheFile) {
  auto picked = app_data_ / "IMG_0001.JPG";
  std::ofstream(picked, std::ios::binary) << "jpeg bytes";
  picker_->Files = {{"IMG_0001.JPG", picked}};
  auto& page = Open("party");
  auto row = page.Setup()->Players.front();
  Run(page.PickPhotoAsync({row, false}));
  ASSERT_TRUE(row->PhotoFile);
  EXPECT_NE(*row->PhotoFile, "IMG_0001.JPG") << "the store names the file";
  EXPECT_THAT(*row->PhotoUrl, StartsWith("data:image/jpeg;base64,"));
  auto stored = players_->PhotoFolder() / *row->PhotoFile;
  EXPECT_TRUE(std::filesystem::exists(stored));
  EXPECT_EQ(players_->LoadPlayers(false).front().PhotoFile, row->PhotoFile) << "a photo row is saved without a name";

  page.RemovePhoto(row);
  EXPECT_EQ(row->PhotoUrl, std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(stored));
  EXPECT_THAT(players_->LoadPlayers(false), IsEmpty());
}

struct PhotoProblem {
  std::string Name;
  bool Camera;
  bool CaptureSupported;
  std::exception_ptr Error;
  bool MissingFile;
  platform::kit::Severity Level;
  std::string_view Text;
};

TEST_F(GamePageTest, PhotoProblemsAreToldAndLeaveTheRow) {
  std::vector<PhotoProblem> problems{
      {"no camera", true, false, nullptr, false, Severity::Info, game_texts::CameraUnavailable},
      {"refused", false, true, std::make_exception_ptr(platform::MediaPermissionException("no")), false,
       Severity::Warning, game_texts::PhotoPermission},
      {"copy fails", false, true, nullptr, true, Severity::Warning, game_texts::PhotoNotSaved},
  };
  auto& page = Open("party");
  auto row = page.Setup()->Players.front();
  for (const auto& problem : problems) {
    SCOPED_TRACE(problem.Name);
    shown_.clear();
    picker_->CaptureSupported = problem.CaptureSupported;
    picker_->Error = problem.Error;
    picker_->Files.clear();
    if (problem.MissingFile) picker_->Files = {{"gone.jpg", app_data_ / "gone.jpg"}};
    Run(page.PickPhotoAsync({row, problem.Camera}));
    EXPECT_THAT(Snackbars(problem.Level), ElementsAre(problem.Text));
    EXPECT_EQ(row->PhotoFile, std::nullopt);
  }
}

TEST_F(GamePageTest, StartWithAnInvalidSetupOrWhileStartingDoesNothing) {
  auto& page = Open("party");
  NameRows({"Ann", ""});
  Run(page.StartGameAsync());
  EXPECT_EQ(Requests(SongPages), 0u);
  EXPECT_EQ(page.View(), GameView::Setup);

  NameRows({"Ann", "Bo"});
  // The first page of songs is held back, so the second start meets a start
  // still in flight however quickly the backend would answer.
  fake_backend::Fault slow;
  slow.Delay = milliseconds(300);
  backend_.SetFault(std::string(SongPages), slow);
  Start(page.StartGameAsync());
  r_.RunUntilIdle();
  EXPECT_TRUE(page.Busy());
  Run(page.StartGameAsync());
  RunUntil([&] { return !page.Busy(); });
  EXPECT_EQ(Requests(SongPages), 1u);
  EXPECT_EQ(page.View(), GameView::TurnStart);
  EXPECT_THAT(Game()->Players()[0]->Name(), "Ann");
}

TEST_F(GamePageTest, RefusedOrFailedStartStaysOnTheSetupWithAMessage) {
  auto& page = Open("party");
  NameRows({"Ann", "Bo"});
  page.Setup()->YearFrom = 2090;
  Run(page.StartGameAsync());
  EXPECT_THAT(Snackbars(Severity::Warning), ElementsAre(GameStore::NotEnoughSongsMessage));
  EXPECT_EQ(page.View(), GameView::Setup);
  EXPECT_FALSE(page.Busy());

  page.Setup()->YearFrom.reset();
  backend_.SetFault(std::string(SongPages), StatusFault(500));
  Run(page.StartGameAsync());
  EXPECT_THAT(Snackbars(Severity::Error), ElementsAre(ApiException::ServerErrorMessage));
  EXPECT_EQ(page.View(), GameView::Setup);
  EXPECT_FALSE(page.Busy());
  EXPECT_EQ(Game(), nullptr);
}

}  // namespace
}  // namespace cantivale::app
