// The game page: the timeline game of one mode. This header is the page's
// route declaration: one route per mode, PartyRoute and SoloRoute, both
// matching Route, whose mode segment fills Mode.
//
//   routes.Add<GamePage>(GamePage::Route, &GamePage::BindRoute);
//   navigation.NavigateTo(std::string(GamePage::SoloRoute));
//
// The page shows one of four views (set-up, turn start, a turn, the results)
// and, during a game, the scoreboard and the quit prompt. The running game is
// GameStore's, so it outlives the page: opening the same mode again resumes
// it. Its work is split by subject: game_page.cpp (life cycle and
// navigation), game_page_view.cpp (what renders), game_page_setup.cpp (the
// set-up flow) and game_page_turn.cpp (the turn flow).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/pages/common/page_addresses.hpp"
#include "core/catalog_facets.hpp"
#include "core/game_session.hpp"
#include "core/playback_link.hpp"
#include "core/player.hpp"
#include "core/resolve_response.hpp"
#include "core/song_card.hpp"
#include "core/song_query.hpp"
#include "core/value_types.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/location_changing.hpp"
#include "platform/runtime/route_values.hpp"
#include "ui/game/photo_url_for.hpp"
#include "ui/game_setup.hpp"
#include "ui/play_phase.hpp"

namespace cantivale::platform {
class IClock;
class IHaptics;
class IMediaPicker;
class IScriptRuntime;
class NavigationManager;
}  // namespace cantivale::platform

namespace cantivale::platform::kit {
class SnackbarService;
}

namespace cantivale::app {

class ApiClient;
class GameStore;
class HandoffState;
class IAdService;
class PlaybackCoordinator;
class PlayerStore;

// The four views of the page, in the numbering the start option and the
// resumption use.
enum class GameView : int { Setup = 0, TurnStart = 1, Playing = 2, GameOver = 3 };

struct GamePageParameters {
  static constexpr std::string_view PartyMode = "party";
  static constexpr std::string_view SoloMode = "solo";

  // The route's mode word: "solo" (any ASCII case) is the solo game, any other the party game.
  std::string Mode{PartyMode};

  bool operator==(const GamePageParameters&) const = default;
};

class GamePage : public platform::ComponentOf<GamePageParameters> {
 public:
  static constexpr std::string_view Route = page_addresses::Game;
  static constexpr std::string_view PartyRoute = page_addresses::PartyGame;
  static constexpr std::string_view SoloRoute = page_addresses::SoloGame;
  static Parameters BindRoute(const platform::RouteValues& values) { return {.Mode = values.Segment("mode")}; }

 protected:
  void OnInitialized() override;
  platform::Task<void> OnInitializedAsync() override;
  void OnAfterRender(bool first_render) override;
  void Render(platform::RenderBuilder& b) override;
  void Dispose() override;

 private:
  core::GameMode RouteMode() const;

  platform::Task<void> OnLocationChanging(platform::LocationChangingContext& context);
  // Whether back navigation becomes a step inside the page; takes the step.
  bool StepBack();

  // Small handlers of the views.
  void ShowScores() { scores_open_ = true; }
  void CloseScores() { scores_open_ = false; }
  void AskQuit() { quit_prompt_open_ = true; }
  void CloseQuitPrompt() { quit_prompt_open_ = false; }
  void SelectSlot(int gap) { selected_slot_ = gap; }
  void EndGame();
  void GoHome();
  platform::Task<void> GoBackAsync();
  platform::Task<void> QuitAsync();

  // The set-up flow.
  void LoadSavedPlayers();
  void SaveSetup();
  core::SongQuery BuildQuery() const;
  platform::Task<void> LoadCatalogAsync();
  platform::Task<void> UpdateMatchingCountAsync();
  platform::Task<void> OnSetupChangedAsync(ui::GameSetup setup);
  void OnSetupTyping(ui::GameSetup setup);
  platform::Task<void> PickPhotoAsync(std::pair<std::string, bool> request);
  void RemovePhoto(std::string row_id);
  platform::Task<void> StartGameAsync();

  // The turn flow.
  platform::Task<void> DrawNextSongAsync();
  platform::Task<void> PlayCurrentSongAsync(core::SongCard card);
  platform::Task<void> HandlePlaybackFailureAsync(std::string message);
  platform::Task<void> SkipRequestedAsync();
  platform::Task<void> SkipSongAsync();
  platform::Task<void> ReplaySongAsync();
  void ConfirmPlacement();
  platform::Task<void> NextTurnAsync();
  platform::Task<void> ReportCurrentSongAsync();

  // Rendering.
  void RenderSetup(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderTurnStart(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                       platform::CallSite site = {});
  void RenderPlay(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                  platform::CallSite site = {});
  void RenderGameOver(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                      platform::CallSite site = {});
  void RenderOverlays(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                      platform::CallSite site = {});
  void RenderQuitPrompt(platform::RenderBuilder& b, platform::CallSite site = {});
  // The address of the player's photo; nothing (initials) when there is no stored photo.
  core::Text PhotoUrlFor(const core::Player& player);
  // The photos of the game's players, for the scoreboard and the results.
  ui::PhotoUrlFunction PhotoUrls(const core::GameSession& game);
  core::Text PhotoUrl(const core::Text& file_name);
  std::string SelectedServiceName() const;
  std::string NextLabel() const;
  std::optional<int> LivesLeft(const core::GameSession& game) const;

  // Set-up helpers.
  // The page's set-up becomes the given one.
  void ReplaceSetup(ui::GameSetup setup);
  ui::GameSetup SavedSetup();
  std::vector<std::string> TagList() const;
  void PruneUnknownTags();

  // Turn helpers.
  // Resolves the card and plays its song; PlayCurrentSongAsync handles a failure.
  platform::Task<void> RunSongJobAsync(core::SongCard card, platform::CancellationToken token);
  // The running song job is dropped; its work changes nothing any more.
  void CancelSongJob();
  // Tops the queue up, then takes the game's next song with take while the
  // game is the same and still in phase; with none left the game ends out of
  // songs. Nothing when there is no song or the flow is to stop; a failed
  // refill with no song queued is shown with way_on and ends nothing.
  platform::Task<std::optional<core::SongCard>> TakeNextSongAsync(
      std::shared_ptr<core::GameSession> game, core::GamePhase phase,
      std::optional<core::SongCard> (core::GameSession::*take)(), std::string_view way_on);
  // No song is left: the results with the out-of-songs headline.
  void FinishOutOfSongs(core::GameSession& game);

  void ShowInfo(std::string text);
  void ShowWarning(std::string text);
  void ShowError(std::string text);

  std::shared_ptr<ApiClient> api_;
  std::shared_ptr<GameStore> store_;
  std::shared_ptr<PlayerStore> players_;
  std::shared_ptr<PlaybackCoordinator> playback_;
  std::shared_ptr<IAdService> ads_;
  std::shared_ptr<HandoffState> handoff_;
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  std::shared_ptr<platform::NavigationManager> navigation_;
  std::shared_ptr<platform::kit::SnackbarService> snackbar_;
  std::shared_ptr<platform::IHaptics> haptics_;
  std::shared_ptr<platform::IMediaPicker> media_picker_;
  std::shared_ptr<platform::IClock> clock_;

  std::shared_ptr<const ui::GameSetup> setup_ = std::make_shared<const ui::GameSetup>();
  // The saved set-up has been read into setup_ (a resumed game reads it only to play again).
  bool setup_loaded_ = false;
  std::optional<core::CatalogFacets> catalog_;
  core::Text catalog_error_;
  std::optional<int> matching_count_;
  bool count_failed_ = false;
  GameView view_ = GameView::Setup;
  ui::PlayPhase phase_ = ui::PlayPhase::Loading;
  // The service of the link being opened, which may not be the chosen one.
  core::Text opening_service_;
  int retries_ = 0;
  bool busy_ = false;
  bool skipping_ = false;
  bool reporting_ = false;
  bool turn_passing_ = false;
  bool scores_open_ = false;
  bool quit_prompt_open_ = false;
  bool leaving_ = false;
  std::optional<int> selected_slot_;
  std::shared_ptr<platform::CancellationSource> count_source_;
  std::shared_ptr<platform::CancellationSource> song_job_source_;
  platform::LocationChangingRegistration location_registration_;
};

}  // namespace cantivale::app
