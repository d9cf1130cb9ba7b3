/*
 * Runs the card page's state: which view shows, what back does, and what the next page instance
 * inherits. OnInitialized fetches the services, OnInitializedAsync restores the view, and each
 * render afterwards stores it in HandoffState and makes sure a history entry exists for back to
 * use. A back navigation reaches OnLocationChanging, where TryStepBack changes the state and the
 * navigation is stopped. The page's own navigations must go through NavigateOwn once the handler
 * is registered, or they would be taken for a step back. Dispose undoes the registrations, whose
 * callbacks hold this.
 */
#include "app/pages/card/card_player_page.hpp"

#include <utility>

#include <boost/asio/this_coro.hpp>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/api/api_exception.hpp"
#include "app/game/game_store.hpp"
#include "app/music/external_playback_hook.hpp"
#include "app/music/music_app_launcher.hpp"
#include "app/pages/common/page_addresses.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/scanner/barcode_scanner_service_interface.hpp"
#include "app/settings/app_settings.hpp"
#include "app/settings/handoff_state.hpp"
#include "core/service_catalog.hpp"
#include "platform/async/spawn.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/runtime/app_window.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

void CardPlayerPage::OnInitialized() {
  auto& services = Services();
  api_ = services.GetRequiredService<ApiClient>();
  settings_ = services.GetRequiredService<AppSettings>();
  handoff_ = services.GetRequiredService<HandoffState>();
  games_ = services.GetRequiredService<GameStore>();
  coordinator_ = services.GetRequiredService<PlaybackCoordinator>();
  launcher_ = services.GetRequiredService<MusicAppLauncher>();
  scanner_ = services.GetRequiredService<IBarcodeScannerService>();
  ads_ = services.GetRequiredService<IAdService>();
  hook_ = services.GetRequiredService<IExternalPlaybackHook>();
  navigation_ = services.GetRequiredService<platform::NavigationManager>();
  snackbar_ = services.GetRequiredService<platform::kit::SnackbarService>();
  clock_ = services.GetRequiredService<platform::IClock>();
  // Unlike the services above, the window may be absent, so each use tests window_ first.
  window_ = services.GetService<platform::AppWindow>();
  // Built only now because it takes api_, coordinator_ and clock_, which must be set before it.
  flow_.emplace(api_, coordinator_, clock_, ResolveAndPlay::Timing{PollInterval, ResolveLimit});
  preview_subscription_ = coordinator_->PreviewInterrupted().Subscribe([this] { OnPreviewInterrupted(); });
}

platform::Task<void> CardPlayerPage::OnInitializedAsync() {
  selected_key_ = settings_->SelectedServiceKey();
  // RestoreView reads selected_key_, so the key has to be loaded first.
  RestoreView();
  // Suspended is read before the next line clears it: a suspended game raises no prompt on this
  // visit, but one still active on a later visit does.
  active_game_prompt_open_ = games_->HasActiveGame() && !games_->Suspended();
  games_->SetSuspended(false);
  if (!settings_->HasValidServerUrl()) {
    // Say why the settings open instead of the cards.
    snackbar_->Add(std::string(ApiException::AccessMessage), platform::kit::Severity::Error);
    // Leaving before the first render: no back handler is there to let this
    // navigation through, and no history entry may be pushed after it.
    leaving_ = true;
    navigation_->NavigateTo(page_addresses::Settings);
    co_return;
  }
  // Spawned, not awaited, so the service options need not wait for the ad configuration; the
  // Lifetime token ties the work to this page.
  platform::Spawn(co_await boost::asio::this_coro::executor, ads_->SyncConfigAsync(*api_, Lifetime()));
  co_await LoadServiceOptionsAsync();
  // A page disposed while the options loaded must not subscribe: the window
  // would call into a page that is gone.
  if (window_ && !Lifetime().IsCancellationRequested()) {
    window_subscription_ = window_->Resumed.Subscribe([this] { OnWindowResumed(); });
  }
}

void CardPlayerPage::RestoreView() {
  // Without a chosen service the page stays on the service picker, whatever was handed over.
  if (!selected_key_) return;
  if (!handoff_->EntryMode) {
    if (InitialView == 1) view_ = CardView::Start;
    return;
  }
  // A stored mode other than the scanner one opens the start view.
  view_ = *handoff_->EntryMode == HandoffState::ScannerEntryMode ? CardView::Scan : CardView::Start;
  start_option_ = static_cast<ui::StartOption>(handoff_->StartOption);
  scan_count_ = handoff_->ScanCount;
}

void CardPlayerPage::OnAfterRender(bool first_render) {
  if (leaving_) return;
  ads_->BannerAllowed(view_ == CardView::Scan && !error_message_);
  if (first_render) {
    // Registered before PushHistoryEntryOnce navigates below: the handler is what clears
    // own_navigation_. A flag left set would let the next back navigation through without a step
    // back.
    location_changing_ = navigation_->RegisterLocationChangingHandler(
        [this](platform::LocationChangingContext& context) { return OnLocationChanging(context); });
  }
  HandOverView();
  PushHistoryEntryOnce();
}

void CardPlayerPage::HandOverView() {
  switch (view_) {
    case CardView::ServicePicker:
      handoff_->EntryMode = std::nullopt;
      break;
    case CardView::Start:
      handoff_->EntryMode = std::string(HandoffState::StartEntryMode);
      break;
    default:
      // Scan, Resolving, Playing and Failed are all stored as the scanner mode, since the card
      // itself is not handed over. A page left while playing with a scan count of 3 reopens on the
      // scan view with 3.
      handoff_->EntryMode = std::string(HandoffState::ScannerEntryMode);
  }
  handoff_->StartOption = static_cast<int>(start_option_);
  handoff_->ScanCount = scan_count_;
}

// Gives the back gesture an entry to step back from, once per page.
void CardPlayerPage::PushHistoryEntryOnce() {
  if (view_ == CardView::ServicePicker || history_entry_pushed_) return;
  // An address that already has the home marker needs no further entry.
  if (navigation_->Uri().find(page_addresses::HomeMarker) != std::string::npos) return;
  // Set before navigating, so that a render caused by the navigation cannot push a second entry.
  history_entry_pushed_ = true;
  NavigateOwn(page_addresses::Home);
}

void CardPlayerPage::Dispose() {
  location_changing_.Dispose();
  ads_->BannerAllowed(false);
  coordinator_->Stop();
  if (preview_subscription_)
    coordinator_->PreviewInterrupted().Unsubscribe(*std::exchange(preview_subscription_, {}));
  // The exchange empties the stored id, so a repeated Dispose does not unsubscribe twice.
  if (window_ && window_subscription_) window_->Resumed.Unsubscribe(*std::exchange(window_subscription_, {}));
}

void CardPlayerPage::NavigateOwn(std::string_view uri) {
  own_navigation_ = true;
  navigation_->NavigateTo(uri);
}

platform::Task<void> CardPlayerPage::OnLocationChanging(platform::LocationChangingContext& context) {
  // The flag counts for one navigation only; reading it also clears it.
  if (std::exchange(own_navigation_, false)) co_return;
  if (context.IsNavigationIntercepted) co_return;
  // With nothing left to step back from, the navigation goes ahead and the user leaves the page.
  if (TryStepBack()) {
    context.PreventNavigation();
    StateHasChanged();
  }
}

bool CardPlayerPage::TryStepBack() {
  // Whatever lies over the view closes before the view itself changes, one step per call. With an
  // error over the playing view and no prompt or dialog open, five backs close the error, go to
  // scan, start and the service picker, and then leave the page.
  if (error_message_) {
    error_message_.reset();
  } else if (active_game_prompt_open_) {
    active_game_prompt_open_ = false;
  } else if (choice_dialog_open_) {
    choice_dialog_open_ = false;
  } else if (view_ == CardView::Start) {
    view_ = CardView::ServicePicker;
  } else if (view_ == CardView::Scan) {
    view_ = CardView::Start;
  } else if (view_ == CardView::Resolving) {
    CancelResolve();
  } else if (view_ == CardView::Playing || view_ == CardView::Failed) {
    LeavePlayedCard();
  } else {
    return false;
  }
  return true;
}

// Back from a played or failed card: no scan starts. A preview still loading
// is cancelled first, so it cannot start playing on the scan view.
void CardPlayerPage::LeavePlayedCard() {
  CancelJob();
  coordinator_->Stop();
  status_ = ui::PlaybackStatus::Default;
  song_.reset();
  // The switch dialog belongs to the card being left, so it must not stay open over the scan view.
  switch_dialog_open_ = false;
  view_ = CardView::Scan;
}

void CardPlayerPage::OnWindowResumed() {
  InvokeAsync([this] { return RefreshAfterResumeAsync(); });
}

// The preview's sound broke off (the page that played it reloaded): the
// playing view must not go on saying that it plays.
void CardPlayerPage::OnPreviewInterrupted() {
  not_playing_ = true;
  StateHasChanged();
}

void CardPlayerPage::OpenSettings() { NavigateOwn(page_addresses::Settings); }

void CardPlayerPage::ShowServicePicker() { view_ = CardView::ServicePicker; }

void CardPlayerPage::ToggleReveal() {
  ui::PlaybackStatus toggled = status_;
  toggled.Revealed = !toggled.Revealed;
  status_ = toggled;
}

void CardPlayerPage::CloseError() { error_message_.reset(); }

void CardPlayerPage::CloseActiveGamePrompt() { active_game_prompt_open_ = false; }

core::MusicService CardPlayerPage::SelectedService() const {
  if (coordinator_->IsPreview()) return core::ServiceCatalog::Preview();
  // value_or evaluates its argument even when the service is found, so the catalogue must never be
  // empty.
  return core::ServiceCatalog::Find(coordinator_->SelectedServiceKey())
      .value_or(core::ServiceCatalog::Items()->front());
}

std::string CardPlayerPage::SelectedServiceName() const {
  const auto& link = coordinator_->CurrentLink();
  // The current link decides first, as its service can differ from the selected one. A link
  // without a ServiceKey does not fall back to the selected key.
  const core::Text key = link ? link->ServiceKey : core::Text(coordinator_->SelectedServiceKey());
  return core::ServiceCatalog::GetDisplayName(key).value_or("");
}

}  // namespace cantivale::app
