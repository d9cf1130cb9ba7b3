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
#include "platform/async/operation_canceled.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/time/clock.hpp"
#include "ui/game/game_texts.hpp"

namespace cantivale::app {

namespace {

constexpr int QueryPageSize = 80;
// Each new count cancels the one still waiting, so changes at 0, 100 and 200 ms lead to a single
// request at about 450 ms.
constexpr std::chrono::milliseconds CountDebounce{250};

}  // namespace

void GamePage::LoadSavedPlayers() {
  ReplaceSetup(SavedSetup());
  // Tells StartGameAsync that setup_ holds real rows and need not be read again, which would
  // overwrite edits.
  setup_loaded_ = true;
}

ui::GameSetup GamePage::SavedSetup() {
  ui::GameSetup setup;
  setup.Mode = RouteMode();
  auto saved = players_->LoadPlayers(setup.Mode == core::GameMode::Solo);
  // A list stored by another version may hold more players than the mode allows.
  if (std::ssize(saved) > setup.MaxPlayers()) saved.resize(static_cast<std::size_t>(setup.MaxPlayers()));
  // Rows keep their saved ids, then blank rows fill the list up to the minimum: with a minimum of
  // two and one saved player, one blank row is added.
  for (const auto& player : saved)
    setup.Players.push_back({player.Id, player.Name, player.PhotoFile, PhotoUrl(player.PhotoFile)});
  while (std::ssize(setup.Players) < setup.MinPlayers()) setup.Players.emplace_back();
  auto settings = players_->LoadSettings();
  setup.YearFrom = settings.YearFrom;
  setup.YearTo = settings.YearTo;
  if (settings.Tags) setup.Tags.insert(settings.Tags->begin(), settings.Tags->end());
  // Stored numbers outside the game's limits move to the nearest limit rather than being refused;
  // a stored MaxMistakes of -1 becomes 0.
  setup.TargetCards =
      std::clamp(settings.TargetCards, core::GameSession::FewestTargetCards, core::GameSession::MostTargetCards);
  setup.MaxMistakes = std::clamp(settings.MaxMistakes, 0, core::GameSession::MostMistakes);
  return setup;
}

// The set-up is immutable once shared: an edit copies it, changes the copy and swaps the pointer
// here, so whoever still holds the old pointer sees no change.
void GamePage::ReplaceSetup(ui::GameSetup setup) { setup_ = std::make_shared<const ui::GameSetup>(std::move(setup)); }

void GamePage::SaveSetup() {
  std::vector<SavedPlayer> rows;
  for (const auto& entry : setup_->Players) {
    // Drops the blank rows that SavedSetup adds as padding. A row with a photo but no name is
    // kept, with an empty name.
    if (core::IsNullOrWhiteSpace(entry.Name) && !entry.PhotoFile) continue;
    rows.push_back(SavedPlayer{entry.Id.value_or(std::string()), core::Trim(entry.Name.value_or(std::string())),
                               entry.PhotoFile});
  }
  players_->SavePlayers(RouteMode() == core::GameMode::Solo, rows);
  // The players are stored by mode, but the settings are passed without one.
  players_->SaveSettings(SavedGameSettings{setup_->YearFrom, setup_->YearTo, core::MakeList(TagList()),
                                           setup_->TargetCards, setup_->MaxMistakes});
}

// Both the count and the start of a game use this query, so the number shown is for the same years
// and tags the game is started with.
core::SongQuery GamePage::BuildQuery() const {
  return core::SongQuery{setup_->YearFrom, setup_->YearTo, core::MakeList(TagList()), 0, QueryPageSize};
}

std::vector<std::string> GamePage::TagList() const { return {setup_->Tags.begin(), setup_->Tags.end()}; }

platform::Task<void> GamePage::LoadCatalogAsync() {
  catalog_error_.reset();
  auto token = Lifetime();
  std::exception_ptr error;
  try {
    auto facets = co_await api_->GetFacetsAsync(token);
    // Throws if the page ended during the request, so catalog_ is not written after that.
    token.ThrowIfCancellationRequested();
    catalog_ = std::move(facets);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    if (auto failure = DescribeFailure(error, game_texts::CatalogFailed)) catalog_error_ = failure->Message;
    co_return;
  }
  // Pruning comes before counting, so the count query carries no tag the catalogue lacks.
  PruneUnknownTags();
  co_await UpdateMatchingCountAsync();
}

// Needs catalog_ to be set, as it is read without a check. A catalogue without a tag list removes
// every chosen tag. The result is not saved here; storage keeps the old tags until the next
// SaveSetup.
void GamePage::PruneUnknownTags() {
  ui::GameSetup setup = *setup_;
  const auto& known = catalog_->Tags;
  std::erase_if(setup.Tags, [&](const std::string& key) {
    return !known || std::none_of(known->begin(), known->end(), [&](const auto& tag) { return tag.Key == key; });
  });
  ReplaceSetup(std::move(setup));
}

platform::Task<void> GamePage::UpdateMatchingCountAsync() {
  if (count_source_) count_source_->Cancel();
  // Linked to the page's lifetime, so the token is cancelled by a newer count or by the end of the
  // page, whichever comes first.
  auto source =
      std::make_shared<platform::CancellationSource>(platform::CancellationSource::CreateLinked({Lifetime()}));
  count_source_ = source;
  matching_count_.reset();
  count_failed_ = false;
  auto token = source->Token();
  std::exception_ptr error;
  int count = 0;
  try {
    co_await clock_->DelayAsync(CountDebounce, token);
    // The query is built after the delay, so it also includes edits OnSetupTyping made while
    // waiting.
    count = co_await api_->CountSongsAsync(BuildQuery(), token);
  } catch (...) {
    error = std::current_exception();
  }
  // A superseded count is the newer call's business.
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, ui::texts::CountUnavailable)) {
    count_failed_ = true;
    ShowWarning(failure->Message);
  } else if (!error) {
    matching_count_ = count;
  }
}

platform::Task<void> GamePage::OnSetupChangedAsync(ui::GameSetup setup) {
  ReplaceSetup(std::move(setup));
  SaveSetup();
  co_await UpdateMatchingCountAsync();
}

// Typing neither saves nor counts; the text reaches storage with the next SaveSetup, at the latest
// when a game starts.
void GamePage::OnSetupTyping(ui::GameSetup setup) { ReplaceSetup(std::move(setup)); }

platform::Task<void> GamePage::PickPhotoAsync(std::pair<std::string, bool> request) {
  auto [row_id, camera] = std::move(request);
  auto token = Lifetime();
  std::optional<std::string> file;
  std::string_view problem;
  try {
    file = co_await players_->PickPhotoAsync(camera);
  } catch (const platform::MediaPermissionException&) {
    problem = game_texts::PhotoPermission;
  } catch (const std::system_error&) {
    problem = game_texts::PhotoNotSaved;
  } catch (...) {
    // Anything else the picker sends is no photo this app can use.
    if (platform::IsCancellation(std::current_exception())) throw;
    problem = game_texts::PhotoUnusable;
  }
  if (token.IsCancellationRequested()) co_return;
  if (!problem.empty()) {
    ShowWarning(std::string(problem));
  } else if (file) {
    // The row is found again: the set-up may have been edited while the photo was picked.
    ui::GameSetup setup = *setup_;
    // The lookup is in the fresh copy, and null means the row was removed meanwhile, so there is
    // nothing to attach the photo to.
    auto* row = setup.FindPlayer(row_id);
    if (!row) co_return;
    row->PhotoFile = *file;
    row->PhotoUrl = PhotoUrl(*file);
    ReplaceSetup(std::move(setup));
    SaveSetup();
  } else if (camera && !media_picker_->IsCaptureSupported()) {
    // Reached with neither a file nor a problem. Only a camera request on a device without capture
    // gets a message; any other empty pick stays silent.
    ShowInfo(std::string(game_texts::CameraUnavailable));
  }
}

void GamePage::RemovePhoto(std::string row_id) {
  ui::GameSetup setup = *setup_;
  auto* row = setup.FindPlayer(row_id);
  if (!row) return;
  // File and address are cleared together so the row shows no stale picture. If the row has no
  // name either, SaveSetup then leaves it out.
  row->PhotoFile.reset();
  row->PhotoUrl.reset();
  ReplaceSetup(std::move(setup));
  SaveSetup();
}

platform::Task<void> GamePage::StartGameAsync() {
  // Results of a resumed game start the next game from the saved set-up.
  if (!setup_loaded_) LoadSavedPlayers();
  if (setup_->ValidationMessage() || busy_) co_return;
  SaveSetup();
  // Nothing is awaited between the busy_ check and this line, so a second tap during the start
  // returns early. DrawNextSongAsync uses the same flag.
  busy_ = true;
  std::vector<std::shared_ptr<core::Player>> players;
  for (const auto& row : setup_->ValidPlayers()) {
    players.push_back(
        std::make_shared<core::Player>(row.Id.value_or(std::string()), core::Trim(*row.Name), row.PhotoFile));
  }
  auto token = Lifetime();
  core::Text refusal;
  std::exception_ptr error;
  try {
    refusal = co_await store_->StartAsync(RouteMode(), std::move(players), BuildQuery(), setup_->TargetCards,
                                          setup_->MaxMistakes, token);
  } catch (...) {
    error = std::current_exception();
  }
  // Cleared before any return below, so a failed or refused start can be tried again.
  busy_ = false;
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, game_texts::StartFailed)) {
    view_ = GameView::Setup;
    failure->FromBackend ? ShowError(failure->Message) : ShowWarning(failure->Message);
  } else if (refusal) {
    // A refusal is a text StartAsync returns instead of throwing. Like a failure, it leads to the
    // set-up, even when the start came from the results.
    view_ = GameView::Setup;
    ShowWarning(*refusal);
  } else if (!error) {
    scores_open_ = false;
    view_ = GameView::TurnStart;
    co_return;
  }
  // The set-up view needs the catalogue, which results reached by resuming have not loaded.
  if (view_ == GameView::Setup && !catalog_) co_await LoadCatalogAsync();
}

}  // namespace cantivale::app
