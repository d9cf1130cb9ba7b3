// The game page's life cycle and navigation: which view a visit opens with,
// back navigation while a game runs, ending, leaving and going home.
#include "app/pages/game/game_page.hpp"

#include <boost/url/grammar/ci_string.hpp>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/pages/common/history_navigation.hpp"
#include "app/pages/common/page_addresses.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/players/player_store.hpp"
#include "app/settings/handoff_state.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/native/haptics.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/runtime/script_runtime.hpp"
#include "platform/time/clock.hpp"
#include "ui/start_option.hpp"

namespace cantivale::app {

core::GameMode GamePage::RouteMode() const {
  return boost::urls::grammar::ci_is_equal(Mode, SoloMode) ? core::GameMode::Solo : core::GameMode::Party;
}

void GamePage::OnInitialized() {
  auto& services = Services();
  api_ = services.GetRequiredService<ApiClient>();
  store_ = services.GetRequiredService<GameStore>();
  players_ = services.GetRequiredService<PlayerStore>();
  playback_ = services.GetRequiredService<PlaybackCoordinator>();
  ads_ = services.GetRequiredService<IAdService>();
  handoff_ = services.GetRequiredService<HandoffState>();
  scripts_ = services.GetRequiredService<platform::IScriptRuntime>();
  navigation_ = services.GetRequiredService<platform::NavigationManager>();
  snackbar_ = services.GetRequiredService<platform::kit::SnackbarService>();
  haptics_ = services.GetRequiredService<platform::IHaptics>();
  media_picker_ = services.GetRequiredService<platform::IMediaPicker>();
  clock_ = services.GetRequiredService<platform::IClock>();
}

platform::Task<void> GamePage::OnInitializedAsync() {
  // Set before the resume check, so a resumed game and a fresh set-up both leave the visited mode
  // behind.
  handoff_->StartOption = static_cast<int>(ui::StartOptionOf(RouteMode()));
  const auto& game = store_->Session();
  // A stored game of the other mode is not resumed: visiting the party route with a solo game in
  // the store falls through to the Reset below, which gives that game up.
  if (game && game->Mode() == RouteMode()) {
    // A resumed game loads nothing: its results read the saved set-up when
    // they start the next game.
    switch (game->Phase()) {
      case core::GamePhase::ReadyToDraw:
        view_ = GameView::TurnStart;
        break;
      case core::GamePhase::Finished:
        view_ = GameView::GameOver;
        break;
      default:
        view_ = GameView::Playing;
        break;
    }
    // A resumed turn starts at Placing, not at the field's default of Loading, because no song job
    // runs here that would later move it on.
    phase_ = game->Phase() == core::GamePhase::Revealed ? ui::PlayPhase::Result : ui::PlayPhase::Placing;
    co_return;
  }
  store_->Reset();
  // The saved set-up has to be in setup_ before the catalogue arrives, since LoadCatalogAsync
  // prunes its tags and counts songs with it.
  LoadSavedPlayers();
  co_await LoadCatalogAsync();
}

void GamePage::OnAfterRender(bool first_render) {
  if (!first_render) return;
  location_registration_ = navigation_->RegisterLocationChangingHandler(
      [this](platform::LocationChangingContext& context) { return OnLocationChanging(context); });
}

// The registered handler captures this, so the registration must end with the page.
void GamePage::Dispose() { location_registration_.Dispose(); }

platform::Task<void> GamePage::OnLocationChanging(platform::LocationChangingContext& context) {
  // GoHome and GoBackAsync set leaving_ before they navigate. Without that check, quitting from a
  // running turn would be caught here and reopen the quit prompt.
  if (leaving_ || context.IsNavigationIntercepted) co_return;
  if (StepBack()) {
    context.PreventNavigation();
    StateHasChanged();
  }
}

// Closes the topmost layer first. With the scores open during a turn, the first back closes them,
// the second opens the quit prompt and the third closes it again, so back alone does not leave a
// running game. In the set-up and the results, with nothing open, it returns false and the
// navigation goes through.
bool GamePage::StepBack() {
  if (scores_open_) {
    scores_open_ = false;
  } else if (quit_prompt_open_) {
    quit_prompt_open_ = false;
  } else if (view_ == GameView::TurnStart || view_ == GameView::Playing) {
    quit_prompt_open_ = true;
  } else {
    return false;
  }
  return true;
}

// The song job is cancelled along with playback, so a reply still on its way cannot start a song
// over the results. The finished session stays in the store.
void GamePage::EndGame() {
  scores_open_ = false;
  quit_prompt_open_ = false;
  CancelSongJob();
  playback_->Stop();
  if (const auto& game = store_->Session()) game->Finish();
  view_ = GameView::GameOver;
}

void GamePage::GoHome() {
  store_->Reset();
  leaving_ = true;
  navigation_->NavigateTo(std::string(page_addresses::Home), true);
}

platform::Task<void> GamePage::GoBackAsync() {
  leaving_ = true;
  co_await HistoryNavigation::GoBackAsync(*scripts_, *navigation_, std::string(page_addresses::Home));
}

// Unlike GoHome, this neither resets nor finishes the session, only marks it suspended, so
// OnInitializedAsync can pick it up again.
platform::Task<void> GamePage::QuitAsync() {
  quit_prompt_open_ = false;
  CancelSongJob();
  playback_->Stop();
  store_->SetSuspended(true);
  co_await GoBackAsync();
}

void GamePage::ShowInfo(std::string text) { snackbar_->Add(std::move(text), platform::kit::Severity::Info); }
void GamePage::ShowWarning(std::string text) { snackbar_->Add(std::move(text), platform::kit::Severity::Warning); }
void GamePage::ShowError(std::string text) { snackbar_->Add(std::move(text), platform::kit::Severity::Error); }

void GamePage::CancelSongJob() {
  // The source is null until the first song is played, and it stays set after a cancel, so this
  // may run several times for one job.
  if (song_job_source_) song_job_source_->Cancel();
}

}  // namespace cantivale::app
