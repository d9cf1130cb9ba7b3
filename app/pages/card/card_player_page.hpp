// The card player page: the card mode and the app's start page. One visit to
// the card mode -- pick a music service, pick how to play, scan cards, watch
// the resolve progress, play the song, reveal it -- with back navigation
// stepping through its own views and a hand-over of the view to HandoffState,
// so that a new instance (after a game or the settings) opens where the user
// left. This header is the page's route declaration:
//
//   routes.Add<CardPlayerPage>(CardPlayerPage::Route, &CardPlayerPage::BindRoute);
//
// Its parts live in separate files: state, views and navigation
// (card_player_page.cpp, card_player_page_render.cpp), the road of one card
// (card_resolution_flow.cpp) and the service choice and start options
// (card_service_choice.cpp).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/pages/card/card_texts.hpp"
#include "app/pages/common/page_addresses.hpp"
#include "app/playback/playback_result.hpp"
#include "app/playback/resolve_and_play.hpp"
#include "core/music_service.hpp"
#include "core/playback_link.hpp"
#include "core/resolve_response.hpp"
#include "core/song.hpp"
#include "core/value_types.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/location_changing.hpp"
#include "platform/runtime/route_values.hpp"
#include "ui/playback_status.hpp"
#include "ui/resolve_step.hpp"
#include "ui/service_option.hpp"
#include "ui/start_option.hpp"

namespace cantivale::platform {
class AppWindow;
class IClock;
class NavigationManager;
namespace kit {
class SnackbarService;
}
}  // namespace cantivale::platform

namespace cantivale::app {

class ApiClient;
class AppSettings;
class GameStore;
class HandoffState;
class IAdService;
class IBarcodeScannerService;
class IExternalPlaybackHook;
class MusicAppLauncher;
class PlaybackCoordinator;
struct ScanResult;

struct CardPlayerPageParameters {
  // The start view asked for by the address; only the home address sets it (to 1).
  std::optional<int> InitialView = {};

  bool operator==(const CardPlayerPageParameters&) const = default;
};

class CardPlayerPage : public platform::ComponentOf<CardPlayerPageParameters> {
 public:
  static constexpr std::string_view Route = page_addresses::Card;
  // The address query parameter that carries InitialView.
  static constexpr std::string_view InitialViewParameter = page_addresses::InitialViewParameter;
  // A pending resolution is asked about again after this long ...
  static constexpr std::chrono::milliseconds PollInterval{1500};
  // ... until this long has passed since before the first request.
  static constexpr std::chrono::seconds ResolveLimit{45};

  static Parameters BindRoute(const platform::RouteValues& values) {
    return {.InitialView = values.QueryInt(InitialViewParameter)};
  }

 protected:
  void OnInitialized() override;
  platform::Task<void> OnInitializedAsync() override;
  void OnAfterRender(bool first_render) override;
  void Dispose() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  enum class CardView : int { ServicePicker = 0, Start = 1, Scan = 2, Resolving = 3, Playing = 4, Failed = 5 };

  // State, views and navigation.
  core::MusicService SelectedService() const;
  std::string SelectedServiceName() const;
  void NavigateOwn(std::string_view uri);
  void RestoreView();
  void HandOverView();
  void PushHistoryEntryOnce();
  platform::Task<void> OnLocationChanging(platform::LocationChangingContext& context);
  bool TryStepBack();
  void OnWindowResumed();
  void OnPreviewInterrupted();
  void OpenSettings();
  void ShowServicePicker();
  void ToggleReveal();
  void CloseError();
  void CloseActiveGamePrompt();
  void LeavePlayedCard();

  // Rendering.
  void RenderHeader(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderView(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderStartView(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPlayingView(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderErrorOverlay(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderActiveGamePrompt(platform::RenderBuilder& b, platform::CallSite site = {});

  // The road of one card.
  platform::Task<void> ScanAsync();
  platform::Task<std::optional<ScanResult>> OpenScannerAsync();
  platform::Task<void> HandleScanAsync(std::optional<ScanResult> result);
  platform::Task<void> SubmitCodeAsync(std::string code);
  platform::Task<void> ResolveAsync(bool force);
  void CancelResolve();
  void CancelJob();
  platform::Task<void> RetryResolveAsync();
  platform::Task<void> ApplyResolutionAsync(core::ResolveResponse response, platform::CancellationToken token);
  platform::Task<bool> ShowPlayedAsync(platform::Task<std::optional<PlaybackResult>> playing,
                                       platform::CancellationToken token);
  platform::Task<void> SwitchServiceAsync();
  platform::Task<void> OpenInServiceAsync();
  platform::Task<void> ReportSongAsync();
  platform::Task<void> NextCardAsync();

  // Service choice and start options.
  platform::Task<void> LoadServiceOptionsAsync();
  void SelectService(std::string key);
  void ConfirmService();
  void StoreSelectedKey(std::string key);
  platform::Task<void> InstallServiceAsync(std::string key);
  platform::Task<void> PickStartOption(ui::StartOption option);
  platform::Task<void> ContinueAsync();
  void RequestServiceAccess();
  platform::Task<void> UsePreviewAsync();
  platform::Task<void> SkipServiceAccessAsync();
  platform::Task<void> RefreshAfterResumeAsync();
  void ResumeGame();
  void DiscardGame();

  std::shared_ptr<ApiClient> api_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<HandoffState> handoff_;
  std::shared_ptr<GameStore> games_;
  std::shared_ptr<PlaybackCoordinator> coordinator_;
  std::shared_ptr<MusicAppLauncher> launcher_;
  std::shared_ptr<IBarcodeScannerService> scanner_;
  std::shared_ptr<IAdService> ads_;
  std::shared_ptr<IExternalPlaybackHook> hook_;
  std::shared_ptr<platform::NavigationManager> navigation_;
  std::shared_ptr<platform::kit::SnackbarService> snackbar_;
  std::shared_ptr<platform::IClock> clock_;
  std::shared_ptr<platform::AppWindow> window_;
  std::optional<ResolveAndPlay> flow_;

  CardView view_ = CardView::ServicePicker;
  ui::ResolveStep step_ = ui::ResolveStep::Requesting;
  core::Text selected_key_;
  core::List<ui::ServiceOption> options_ = core::MakeList<ui::ServiceOption>();
  core::Text code_;
  std::optional<core::Song> song_;
  ui::PlaybackStatus status_ = ui::PlaybackStatus::Default;
  // Nothing plays for the card: no link was opened, or the open or preview failed.
  bool not_playing_ = false;
  // The song is being opened or its preview started.
  bool starting_ = false;
  std::optional<core::PlaybackLink> other_link_;
  std::optional<core::MusicService> other_service_;
  core::Text failure_message_;
  core::Text error_message_;
  int scan_count_ = 0;
  ui::StartOption start_option_ = ui::StartOption::ScanCards;
  bool active_game_prompt_open_ = false;
  bool switch_dialog_open_ = false;
  bool choice_dialog_open_ = false;
  bool hook_declined_ = false;
  bool hook_request_pending_ = false;
  bool own_navigation_ = false;
  // The page sent the player to the settings while it started.
  bool leaving_ = false;
  bool history_entry_pushed_ = false;
  bool scanning_ = false;
  bool reporting_ = false;
  std::optional<platform::CancellationSource> resolve_source_;
  platform::LocationChangingRegistration location_changing_;
  std::optional<std::uint64_t> window_subscription_;
  std::optional<std::uint64_t> preview_subscription_;
};

}  // namespace cantivale::app
