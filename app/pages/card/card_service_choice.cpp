// Before the first card: the service picker's rows and the choice of a
// service, the start options with the playback hook's and the running game's
// checks, the choice dialog, the return from the background, and the
// active-game prompt's actions.
#include <vector>

#include "app/game/game_store.hpp"
#include "app/music/external_playback_hook.hpp"
#include "app/music/music_app_launcher.hpp"
#include "app/pages/card/card_player_page.hpp"
#include "app/pages/common/page_addresses.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/settings/app_settings.hpp"
#include "core/game_session.hpp"
#include "core/service_catalog.hpp"
#include "platform/kit/snackbar_service.hpp"

namespace cantivale::app {

// Rows collect in a local list and replace options_ in one step, so a render during the awaits
// still sees the previous list.
platform::Task<void> CardPlayerPage::LoadServiceOptionsAsync() {
  std::vector<ui::ServiceOption> rows;
  for (const core::MusicService& service : *core::ServiceCatalog::Items()) {
    if (!coordinator_->GetProvider(service.Key)) continue;
    const std::string key = service.Key.value_or("");
    const bool installed = co_await launcher_->IsAppInstalledAsync(key);
    // An installed app wins over the browser. Without its app, a YouTube key gives in_browser true
    // and the browser text, any other key the install text.
    const bool in_browser = !installed && MusicAppLauncher::IsYouTubeKey(key);
    const std::string detail = installed    ? card_texts::InstalledDetail(service.Name.value_or(""))
                               : in_browser ? std::string(card_texts::BrowserDetail)
                                            : std::string(card_texts::InstallDetail);
    rows.push_back(ui::ServiceOption{service, installed, detail, in_browser});
  }
  rows.push_back(
      ui::ServiceOption{core::ServiceCatalog::Preview(), true, std::string(card_texts::PreviewDetail), false});
  options_ = core::MakeList(std::move(rows));
  if (!selected_key_) co_return;
  for (const ui::ServiceOption& option : *options_) {
    if (option.Service.Key == selected_key_ && option.Selectable()) co_return;
  }
  // Its app is gone: nothing is preselected, but the stored choice stays.
  selected_key_.reset();
}

void CardPlayerPage::SelectService(std::string key) { StoreSelectedKey(std::move(key)); }

void CardPlayerPage::StoreSelectedKey(std::string key) {
  // Settings come first because the next line moves the key away.
  settings_->SetSelectedServiceKey(key);
  selected_key_ = std::move(key);
}

void CardPlayerPage::ConfirmService() {
  if (!selected_key_) StoreSelectedKey(coordinator_->SelectedServiceKey());
  view_ = CardView::Start;
}

platform::Task<void> CardPlayerPage::InstallServiceAsync(std::string key) {
  // Success changes no row here; RefreshAfterResumeAsync reloads the list when the user returns.
  const bool opened = co_await launcher_->OpenStorePageAsync(key);
  if (!opened) {
    snackbar_->Add(card_texts::StorePageFailed(core::ServiceCatalog::GetDisplayName(key).value_or(key)),
                   platform::kit::Severity::Warning);
  }
}

platform::Task<void> CardPlayerPage::PickStartOption(ui::StartOption option) {
  // Kept in a field because ContinueAsync may stop at a dialog and be run again later.
  start_option_ = option;
  co_await ContinueAsync();
}

// Passes the checks in order and stops at the first that needs an answer. The dialog handlers call
// it again from the top.
platform::Task<void> CardPlayerPage::ContinueAsync() {
  if (!selected_key_) StoreSelectedKey(coordinator_->SelectedServiceKey());
  // Skipping sets hook_declined_, which keeps the same question from coming up again on the next
  // run.
  if (hook_->IsRequired() && !hook_->IsSatisfied() && !coordinator_->IsPreview() && !hook_declined_) {
    choice_dialog_open_ = true;
    co_return;
  }
  if (const auto mode = ui::GameModeOf(start_option_)) {
    // Only a different mode asks: with a solo game running, picking party opens the prompt,
    // picking solo goes straight back to it.
    if (games_->HasActiveGame() && games_->Session()->Mode() != *mode) {
      active_game_prompt_open_ = true;
      co_return;
    }
    NavigateOwn(page_addresses::GameOf(*mode));
    co_return;
  }
  view_ = CardView::Scan;
  StateHasChanged();
  co_await ScanAsync();
}

void CardPlayerPage::RequestServiceAccess() {
  // The answer is not awaited; this flag tells RefreshAfterResumeAsync to carry on.
  hook_request_pending_ = true;
  hook_->Request();
}

platform::Task<void> CardPlayerPage::UsePreviewAsync() {
  choice_dialog_open_ = false;
  StoreSelectedKey(std::string(PlaybackCoordinator::PreviewKey));
  co_await ContinueAsync();
}

platform::Task<void> CardPlayerPage::SkipServiceAccessAsync() {
  choice_dialog_open_ = false;
  hook_declined_ = true;
  co_await ContinueAsync();
}

// The hook is refreshed first because IsSatisfied is read below.
platform::Task<void> CardPlayerPage::RefreshAfterResumeAsync() {
  hook_->Refresh();
  co_await LoadServiceOptionsAsync();
  if (hook_request_pending_) {
    // Cleared before continuing, so a later resume does not start the flow again.
    hook_request_pending_ = false;
    choice_dialog_open_ = false;
    // Access still missing counts as declined, otherwise ContinueAsync would reopen the dialog.
    hook_declined_ = !hook_->IsSatisfied();
    co_await ContinueAsync();
  }
  StateHasChanged();
}

void CardPlayerPage::ResumeGame() {
  active_game_prompt_open_ = false;
  const auto& session = games_->Session();
  // The session may have ended while the prompt was open.
  if (!session) return;
  NavigateOwn(page_addresses::GameOf(session->Mode()));
}

void CardPlayerPage::DiscardGame() {
  active_game_prompt_open_ = false;
  games_->Reset();
}

}  // namespace cantivale::app
