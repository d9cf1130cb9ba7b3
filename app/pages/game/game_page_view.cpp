// What the game page renders: one screen per view, and during a game the
// scoreboard and the quit prompt over it.
#include <exception>

#include "app/game/game_store.hpp"
#include "app/pages/game/game_page.hpp"
#include "app/pages/game/game_page_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/players/player_store.hpp"
#include "core/service_catalog.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/game_over_screen.hpp"
#include "ui/game/game_setup_screen.hpp"
#include "ui/game/play_screen.hpp"
#include "ui/game/scoreboard_overlay.hpp"
#include "ui/game/turn_start_screen.hpp"
#include "ui/kit_button.hpp"
#include "ui/kit_text.hpp"
#include "ui/modal_overlay.hpp"

namespace cantivale::app {

namespace kit = platform::kit;

// Setup is drawn from the page's own fields and needs no session, so it is handled before the game
// is looked at. The other screens get the session passed on, and their methods dereference it
// without a check of their own; the test here is what makes that valid.
void GamePage::Render(platform::RenderBuilder& b) {
  const auto& game = store_->Session();
  if (view_ == GameView::Setup) {
    RenderSetup(b);
    return;
  }
  // Outside setup a missing session leaves the page empty for this render, since there is no
  // player or score to draw.
  if (!game) return;
  switch (view_) {
    case GameView::TurnStart:
      RenderTurnStart(b, game);
      break;
    case GameView::Playing:
      RenderPlay(b, game);
      break;
    // Every view other than the three named above ends here. The early return keeps the scoreboard
    // and the quit prompt off the final screen; a new view that needs them must get its own case
    // with a break.
    default:
      RenderGameOver(b, game);
      return;
  }
  // Reached only from the turn start and playing views, which share the same two overlays.
  RenderOverlays(b, game);
}

// The screen gets the values of this render plus callbacks into the page: what the user changes
// comes back through a page method, and the next render hands the updated fields down again.
void GamePage::RenderSetup(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<ui::GameSetupScreen>({.Setup = setup_,
                                    .Catalog = catalog_,
                                    .CatalogError = catalog_error_,
                                    .MatchingCount = matching_count_,
                                    .CountFailed = count_failed_,
                                    .Busy = busy_,
                                    .OnChanged = Callback(&GamePage::OnSetupChangedAsync),
                                    .OnTyping = Callback(&GamePage::OnSetupTyping),
                                    .OnPhoto = Callback(&GamePage::PickPhotoAsync),
                                    .OnRemovePhoto = Callback(&GamePage::RemovePhoto),
                                    .OnRetryCatalog = Callback(&GamePage::LoadCatalogAsync),
                                    .OnStart = Callback(&GamePage::StartGameAsync),
                                    .OnBack = Callback(&GamePage::GoBackAsync)},
                                   site);
}

// Needs a session with a current player, as the player is dereferenced for the photo. Solo comes
// from the session's mode, and LivesLeft may be empty, which means no limit rather than no lives.
void GamePage::RenderTurnStart(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                               platform::CallSite site) {
  b.Component<ui::TurnStartScreen>({.Player = game->CurrentPlayer(),
                                    .PhotoUrl = PhotoUrlFor(*game->CurrentPlayer()),
                                    .Round = game->Round(),
                                    .TargetCards = game->TargetCards(),
                                    .Solo = game->Mode() == core::GameMode::Solo,
                                    .LivesLeft = LivesLeft(*game),
                                    .Busy = busy_,
                                    .OnDraw = Callback(&GamePage::DrawNextSongAsync),
                                    .OnShowScores = Callback(&GamePage::ShowScores),
                                    .OnQuit = Callback(&GamePage::AskQuit)},
                                   site);
}

// Three sources meet here: the session gives the player, the target and the last result, the page
// gives the phase and the selected slot, and the playback coordinator gives the service and
// whether it is the preview. The service name and the button label are worked out anew on each
// render, so they follow a change of link or game phase without being stored.
void GamePage::RenderPlay(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                          platform::CallSite site) {
  b.Component<ui::PlayScreen>({.Player = game->CurrentPlayer(),
                               .PhotoUrl = PhotoUrlFor(*game->CurrentPlayer()),
                               .TargetCards = game->TargetCards(),
                               .Phase = phase_,
                               .SelectedSlot = selected_slot_,
                               .LastResult = game->LastResult(),
                               .ServiceName = SelectedServiceName(),
                               .IsPreview = playback_->IsPreview(),
                               .NextLabel = NextLabel(),
                               .OnSelect = Callback(&GamePage::SelectSlot),
                               .OnConfirm = Callback(&GamePage::ConfirmPlacement),
                               .OnPlayAgain = Callback(&GamePage::ReplaySongAsync),
                               .OnSkip = Callback(&GamePage::SkipRequestedAsync),
                               .OnNext = Callback(&GamePage::NextTurnAsync),
                               .OnReport = Callback(&GamePage::ReportCurrentSongAsync),
                               .OnShowScores = Callback(&GamePage::ShowScores)},
                              site);
}

// Photos are looked up for all players on each render here, unlike in the scoreboard, which has a
// closed state. Playing again uses the same StartGameAsync as the setup screen's start button.
void GamePage::RenderGameOver(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                              platform::CallSite site) {
  b.Component<ui::GameOverScreen>({.Game = game,
                                   .PhotoUrlFor = PhotoUrls(*game),
                                   .OutOfSongs = store_->OutOfSongs(),
                                   .OnPlayAgain = Callback(&GamePage::StartGameAsync),
                                   .OnHome = Callback(&GamePage::GoHome)},
                                  site);
}

// Both overlays are emitted on every call and their Open flags decide whether they show, so
// opening or closing one only means changing a field of the page. The game must not be null,
// because an open scoreboard dereferences it.
void GamePage::RenderOverlays(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game,
                              platform::CallSite site) {
  b.Component<ui::ScoreboardOverlay>(
      {.Open = scores_open_,
       .Game = game,
       // A closed scoreboard shows no photo: looking them up would read files on every render.
       .PhotoUrlFor = scores_open_ ? PhotoUrls(*game) : ui::PhotoUrlFunction{},
       .OnClose = Callback(&GamePage::CloseScores),
       .OnEndGame = Callback(&GamePage::EndGame)},
      site);
  // Emitted after the scoreboard, so the prompt comes later in the page's output.
  RenderQuitPrompt(b, site);
}

// Offers three ways on: keep playing, leave through QuitAsync, or end the game through EndGame.
// Dismissing the overlay counts as keeping on playing, as it runs the same CloseQuitPrompt as the
// first button.
void GamePage::RenderQuitPrompt(platform::RenderBuilder& b, platform::CallSite site) {
  b.Component<ui::ModalOverlay>(
      {.Open = quit_prompt_open_,
       .Label = std::string(game_texts::QuitLabel),
       .OnDismiss = Callback(&GamePage::CloseQuitPrompt),
       .ChildContent = Content([](platform::RenderBuilder& c, GamePage& self) {
         // The title takes its heading level from the overlay's own constant, so it follows along
         // if the overlay changes that level.
         ui::KitText(c, kit::Typo::H6, std::string(game_texts::QuitTitle),
                     {.Align = kit::Align::Center, .Level = ui::ModalOverlay::TitleLevel});
         ui::KitText(c, kit::Typo::Body2, std::string(game_texts::QuitExplanation), {.Align = kit::Align::Center});
         // The callbacks are made from the page handed in as self, since this lambda captures
         // nothing.
         ui::KitButton(c, {kit::Variant::Filled, kit::Color::Primary, kit::Size::Medium, true},
                       self.Callback(&GamePage::CloseQuitPrompt), game_texts::KeepPlaying);
         ui::KitButton(c, {.Variant = kit::Variant::Outlined, .FullWidth = true}, self.Callback(&GamePage::QuitAsync),
                       game_texts::Leave);
         // The same handler as the scoreboard's end button, so a change to EndGame affects both
         // places.
         ui::KitButton(c, {.Color = kit::Color::Error, .FullWidth = true}, self.Callback(&GamePage::EndGame),
                       game_texts::EndGame);
       })},
      site);
}

core::Text GamePage::PhotoUrlFor(const core::Player& player) { return PhotoUrl(player.PhotoFile()); }

// Builds a lookup from player id to photo URL with one entry per player in the game. Each entry
// costs a lookup in the player store, so call it only for a screen that shows the photos.
ui::PhotoUrlFunction GamePage::PhotoUrls(const core::GameSession& game) {
  ui::PhotoUrlFunction photos;
  for (const auto& player : game.Players()) photos.Add(player->Id(), PhotoUrlFor(*player));
  return photos;
}

core::Text GamePage::PhotoUrl(const core::Text& file_name) { return players_->GetPhotoUrl(file_name); }

// The later assignments win: the current link's service comes before opening_service_, which comes
// before the user's choice. With youtube_music chosen and a current link of another service, the
// name shown is that of the link's service.
std::string GamePage::SelectedServiceName() const {
  core::Text key = playback_->SelectedServiceKey();
  if (opening_service_) key = opening_service_;
  if (const auto& link = playback_->CurrentLink()) key = link->ServiceKey;
  // A key without a display name gives an empty string, so the screen always gets a string.
  return core::ServiceCatalog::GetDisplayName(key).value_or(std::string());
}

// The session can be finished while the page still shows the last turn; the button then leads to
// the results, whatever the mode. Otherwise the wording follows RouteMode, not the session's own
// mode.
std::string GamePage::NextLabel() const {
  const auto& game = store_->Session();
  if (game && game->Phase() == core::GamePhase::Finished) return std::string(game_texts::ShowResults);
  return std::string(RouteMode() == core::GameMode::Solo ? game_texts::NextTurnSolo : game_texts::NextTurnParty);
}

// Counts for the current player only. With a maximum of 3 mistakes and 1 made the result is 2, and
// with 3 made it is 0.
std::optional<int> GamePage::LivesLeft(const core::GameSession& game) const {
  // Checked first because an empty result and 0 mean different things: no limit at all, against no
  // mistakes left.
  if (game.HasNoMistakeLimit()) return std::nullopt;
  return game.MaxMistakes() - game.CurrentPlayer()->Mistakes();
}

}  // namespace cantivale::app
