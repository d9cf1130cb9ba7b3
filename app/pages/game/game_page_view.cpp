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

void GamePage::Render(platform::RenderBuilder& b) {
  const auto& game = store_->Session();
  if (view_ == GameView::Setup) {
    RenderSetup(b);
    return;
  }
  if (!game) return;
  switch (view_) {
    case GameView::TurnStart:
      RenderTurnStart(b, game);
      break;
    case GameView::Playing:
      RenderPlay(b, game);
      break;
    default:
      RenderGameOver(b, game);
      return;
  }
  RenderOverlays(b, game);
}

void GamePage::RenderSetup(platform::RenderBuilder& b) {
  b.Component<ui::GameSetupScreen>([&](ui::GameSetupScreen& s) {
    s.Setup = setup_;
    s.Catalog = catalog_;
    s.CatalogError = catalog_error_;
    s.MatchingCount = matching_count_;
    s.CountFailed = count_failed_;
    s.Busy = busy_;
    s.OnChanged = Callback(&GamePage::OnSetupChangedAsync);
    s.OnTyping = Callback(&GamePage::OnSetupTyping);
    s.OnPhoto = Callback(&GamePage::PickPhotoAsync);
    s.OnRemovePhoto = Callback(&GamePage::RemovePhoto);
    s.OnRetryCatalog = Callback(&GamePage::LoadCatalogAsync);
    s.OnStart = Callback(&GamePage::StartGameAsync);
    s.OnBack = Callback(&GamePage::GoBackAsync);
  });
}

void GamePage::RenderTurnStart(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game) {
  b.Component<ui::TurnStartScreen>([&](ui::TurnStartScreen& t) {
    t.Player = game->CurrentPlayer();
    t.PhotoUrl = PhotoUrlFor(*game->CurrentPlayer());
    t.Round = game->Round();
    t.TargetCards = game->TargetCards();
    t.Solo = game->Mode() == core::GameMode::Solo;
    t.LivesLeft = LivesLeft(*game);
    t.Busy = busy_;
    t.OnDraw = Callback(&GamePage::DrawNextSongAsync);
    t.OnShowScores = Callback(&GamePage::ShowScores);
    t.OnQuit = Callback(&GamePage::AskQuit);
  });
}

void GamePage::RenderPlay(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game) {
  b.Component<ui::PlayScreen>([&](ui::PlayScreen& p) {
    p.Player = game->CurrentPlayer();
    p.PhotoUrl = PhotoUrlFor(*game->CurrentPlayer());
    p.TargetCards = game->TargetCards();
    p.Phase = phase_;
    p.SelectedSlot = selected_slot_;
    p.LastResult = game->LastResult();
    p.ServiceName = SelectedServiceName();
    p.IsPreview = playback_->IsPreview();
    p.NextLabel = NextLabel();
    p.OnSelect = Callback(&GamePage::SelectSlot);
    p.OnConfirm = Callback(&GamePage::ConfirmPlacement);
    p.OnPlayAgain = Callback(&GamePage::ReplaySongAsync);
    p.OnSkip = Callback(&GamePage::SkipRequestedAsync);
    p.OnNext = Callback(&GamePage::NextTurnAsync);
    p.OnReport = Callback(&GamePage::ReportCurrentSongAsync);
    p.OnShowScores = Callback(&GamePage::ShowScores);
  });
}

void GamePage::RenderGameOver(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game) {
  b.Component<ui::GameOverScreen>([&](ui::GameOverScreen& g) {
    g.Game = game;
    g.PhotoUrlFor = [this](const core::Player& player) { return PhotoUrlFor(player); };
    g.OutOfSongs = store_->OutOfSongs();
    g.OnPlayAgain = Callback(&GamePage::StartGameAsync);
    g.OnHome = Callback(&GamePage::GoHome);
  });
}

void GamePage::RenderOverlays(platform::RenderBuilder& b, const std::shared_ptr<core::GameSession>& game) {
  b.Component<ui::ScoreboardOverlay>([&](ui::ScoreboardOverlay& s) {
    s.Open = scores_open_;
    s.Game = game;
    s.PhotoUrlFor = [this](const core::Player& player) { return PhotoUrlFor(player); };
    s.OnClose = Callback(&GamePage::CloseScores);
    s.OnEndGame = Callback(&GamePage::EndGame);
  });
  RenderQuitPrompt(b);
}

void GamePage::RenderQuitPrompt(platform::RenderBuilder& b) {
  b.Component<ui::ModalOverlay>([&](ui::ModalOverlay& m) {
    m.Open = quit_prompt_open_;
    m.Label = std::string(game_texts::QuitLabel);
    m.OnDismiss = Callback(&GamePage::CloseQuitPrompt);
    m.ChildContent = Content([](platform::RenderBuilder& c, GamePage& self) {
      ui::KitText(c, kit::Typo::H6, std::string(game_texts::QuitTitle),
                  {.Align = kit::Align::Center, .Level = ui::ModalOverlay::TitleLevel});
      ui::KitText(c, kit::Typo::Body2, std::string(game_texts::QuitExplanation), {.Align = kit::Align::Center});
      ui::KitButton(c, {kit::Variant::Filled, kit::Color::Primary, kit::Size::Medium, true},
                    self.Callback(&GamePage::CloseQuitPrompt), game_texts::KeepPlaying);
      ui::KitButton(c, {.Variant = kit::Variant::Outlined, .FullWidth = true}, self.Callback(&GamePage::QuitAsync),
                    game_texts::Leave);
      ui::KitButton(c, {.Color = kit::Color::Error, .FullWidth = true}, self.Callback(&GamePage::EndGame),
                    game_texts::EndGame);
    });
  });
}

core::Text GamePage::PhotoUrlFor(const core::Player& player) { return PhotoUrl(player.PhotoFile()); }

core::Text GamePage::PhotoUrl(const core::Text& file_name) { return players_->GetPhotoUrl(file_name); }

std::string GamePage::SelectedServiceName() const {
  core::Text key = playback_->SelectedServiceKey();
  if (opening_service_) key = opening_service_;
  if (const auto& link = playback_->CurrentLink()) key = link->ServiceKey;
  return core::ServiceCatalog::GetDisplayName(key).value_or(std::string());
}

std::string GamePage::NextLabel() const {
  const auto& game = store_->Session();
  if (game && game->Phase() == core::GamePhase::Finished) return std::string(game_texts::ShowResults);
  return std::string(RouteMode() == core::GameMode::Solo ? game_texts::NextTurnSolo : game_texts::NextTurnParty);
}

std::optional<int> GamePage::LivesLeft(const core::GameSession& game) const {
  if (game.HasNoMistakeLimit()) return std::nullopt;
  return game.MaxMistakes() - game.CurrentPlayer()->Mistakes();
}

}  // namespace cantivale::app
