// The game page's set-up flow: the saved players and settings of the mode,
// the catalogue facts, the debounced count of matching songs, player photos
// and the start of a game.
#include <algorithm>
#include <chrono>
#include <exception>
#include <system_error>

#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/pages/common/flow_failure.hpp"
#include "app/pages/game/game_page.hpp"
#include "app/pages/game/game_page_texts.hpp"
#include "app/players/player_store.hpp"
#include "core/text.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/time/clock.hpp"
#include "ui/game/game_texts.hpp"
#include "ui/start_option.hpp"

namespace cantivale::app {

namespace {

constexpr int QueryPageSize = 80;
constexpr std::chrono::milliseconds CountDebounce{250};
constexpr int MostMistakesOnLoad = 10;

}  // namespace

void GamePage::LoadSavedPlayers() {
  setup_->Mode = static_cast<int>(IsSolo() ? ui::StartOption::SoloGame : ui::StartOption::PartyGame);
  setup_->Players.clear();
  auto saved = players_->LoadPlayers(IsSolo());
  // A list stored by another version may hold more players than the mode allows.
  if (saved.size() > static_cast<std::size_t>(setup_->MaxPlayers())) saved.resize(setup_->MaxPlayers());
  for (const auto& player : saved) {
    auto entry = std::make_shared<ui::PlayerEntry>();
    entry->Id = player.Id;
    entry->Name = player.Name;
    entry->PhotoFile = player.PhotoFile;
    entry->PhotoUrl = PhotoUrl(player.PhotoFile);
    setup_->Players.push_back(std::move(entry));
  }
  while (static_cast<int>(setup_->Players.size()) < setup_->MinPlayers()) {
    setup_->Players.push_back(std::make_shared<ui::PlayerEntry>());
  }
  ApplySavedSettings();
}

void GamePage::ApplySavedSettings() {
  auto settings = players_->LoadSettings();
  setup_->YearFrom = settings.YearFrom;
  setup_->YearTo = settings.YearTo;
  setup_->Tags.clear();
  if (settings.Tags) setup_->Tags.insert(settings.Tags->begin(), settings.Tags->end());
  setup_->TargetCards =
      std::clamp(settings.TargetCards, core::GameSession::FewestTargetCards, core::GameSession::MostTargetCards);
  setup_->MaxMistakes = std::clamp(settings.MaxMistakes, 0, MostMistakesOnLoad);
}

void GamePage::SaveSetup() {
  std::vector<SavedPlayer> rows;
  for (const auto& entry : setup_->Players) {
    if (core::IsNullOrWhiteSpace(entry->Name) && !entry->PhotoFile) continue;
    rows.push_back(SavedPlayer{entry->Id.value_or(std::string()), core::Trim(entry->Name.value_or(std::string())),
                               entry->PhotoFile});
  }
  players_->SavePlayers(IsSolo(), rows);
  players_->SaveSettings(SavedGameSettings{setup_->YearFrom, setup_->YearTo, core::MakeList(TagList()),
                                           setup_->TargetCards, setup_->MaxMistakes});
}

core::SongQuery GamePage::BuildQuery() const {
  return core::SongQuery{setup_->YearFrom, setup_->YearTo, core::MakeList(TagList()), 0, QueryPageSize};
}

std::vector<std::string> GamePage::TagList() const { return {setup_->Tags.begin(), setup_->Tags.end()}; }

platform::Task<void> GamePage::LoadCatalogAsync() {
  catalog_error_.reset();
  auto token = PageToken();
  std::exception_ptr error;
  try {
    auto facets = co_await api_->GetFacetsAsync(token);
    token.ThrowIfCancellationRequested();
    catalog_ = std::move(facets);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    if (auto failure = DescribeFailure(error, game_texts::CatalogFailed)) catalog_error_ = failure->Message;
    co_return;
  }
  PruneUnknownTags();
  co_await UpdateMatchingCountAsync();
}

void GamePage::PruneUnknownTags() {
  std::erase_if(setup_->Tags, [this](const std::string& key) {
    const auto& known = catalog_->Tags;
    return !known || std::none_of(known->begin(), known->end(), [&](const auto& tag) { return tag.Key == key; });
  });
}

platform::Task<void> GamePage::UpdateMatchingCountAsync() {
  if (count_source_) count_source_->Cancel();
  auto source = std::make_shared<platform::CancellationSource>(platform::CancellationSource::CreateLinked({PageToken()}));
  count_source_ = source;
  matching_count_.reset();
  count_failed_ = false;
  auto token = source->Token();
  std::exception_ptr error;
  try {
    co_await clock_->DelayAsync(CountDebounce, token);
    int count = co_await api_->CountSongsAsync(BuildQuery(), token);
    if (!token.IsCancellationRequested()) matching_count_ = count;
  } catch (...) {
    error = std::current_exception();
  }
  // A superseded count is the newer call's business.
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, ui::texts::CountUnavailable)) {
    count_failed_ = true;
    ShowWarning(failure->Message);
  }
}

platform::Task<void> GamePage::OnSetupChangedAsync() {
  SaveSetup();
  co_await UpdateMatchingCountAsync();
}

platform::Task<void> GamePage::PickPhotoAsync(std::pair<std::shared_ptr<ui::PlayerEntry>, bool> request) {
  auto [entry, camera] = std::move(request);
  auto token = PageToken();
  std::optional<std::string> file;
  std::string_view problem;
  try {
    file = co_await players_->PickPhotoAsync(camera);
  } catch (const platform::MediaPermissionException&) {
    problem = game_texts::PhotoPermission;
  } catch (const std::system_error&) {
    problem = game_texts::PhotoNotSaved;
  }
  if (token.IsCancellationRequested()) co_return;
  if (!problem.empty()) {
    ShowWarning(std::string(problem));
  } else if (file) {
    entry->PhotoFile = *file;
    entry->PhotoUrl = PhotoUrl(*file);
    SaveSetup();
  } else if (camera && !media_picker_->IsCaptureSupported()) {
    ShowInfo(std::string(game_texts::CameraUnavailable));
  }
}

void GamePage::RemovePhoto(std::shared_ptr<ui::PlayerEntry> entry) {
  entry->PhotoFile.reset();
  entry->PhotoUrl.reset();
  SaveSetup();
}

platform::Task<void> GamePage::StartGameAsync() {
  if (setup_->ValidationMessage() || busy_) co_return;
  SaveSetup();
  busy_ = true;
  std::vector<std::shared_ptr<core::Player>> players;
  for (const auto& row : setup_->ValidPlayers()) {
    players.push_back(std::make_shared<core::Player>(row->Id.value_or(std::string()), core::Trim(*row->Name),
                                                     row->PhotoFile));
  }
  auto token = PageToken();
  core::Text refusal;
  std::exception_ptr error;
  try {
    refusal = co_await store_->StartAsync(IsSolo(), std::move(players), BuildQuery(), setup_->TargetCards,
                                          setup_->MaxMistakes, token);
  } catch (...) {
    error = std::current_exception();
  }
  busy_ = false;
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, game_texts::StartFailed)) {
    view_ = GameView::Setup;
    failure->FromBackend ? ShowError(failure->Message) : ShowWarning(failure->Message);
  } else if (refusal) {
    view_ = GameView::Setup;
    ShowWarning(*refusal);
  } else if (!error) {
    scores_open_ = false;
    view_ = GameView::TurnStart;
  }
}

}  // namespace cantivale::app
