// The scores over the turn views: the standings with a progress bar per
// player, each row unfolding that player's timeline, a close button and,
// while the game runs, an end-game button. Only the unfolded row is its own
// state; everything else comes from the game, which it never changes.
//
//   b.Component<ScoreboardOverlay>([&](ScoreboardOverlay& s) {
//     s.Open = scores_open_;
//     s.Game = game_;
//     s.PhotoUrlFor = [this](const core::Player& p) { return PhotoUrl(p); };
//     s.OnClose = Callback(&GamePage::CloseScores);
//     s.OnEndGame = Callback(&GamePage::EndGameAsync);
//   });
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "core/game_session.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "ui/game/photo_url_for.hpp"

namespace cantivale::ui {

class ScoreboardOverlay : public platform::ComponentBase {
 public:
  bool Open = false;
  // Required while open.
  std::shared_ptr<const core::GameSession> Game;
  PhotoUrlFunction PhotoUrlFor = NoPhoto;
  // The close button and a tap on the backdrop.
  platform::EventCallback<> OnClose;
  // Shown only while the game is not finished.
  platform::EventCallback<> OnEndGame;
  static constexpr auto Parameters() {
    return std::tuple(&ScoreboardOverlay::Open, &ScoreboardOverlay::Game, &ScoreboardOverlay::PhotoUrlFor,
                      &ScoreboardOverlay::OnClose, &ScoreboardOverlay::OnEndGame);
  }

  // The inline width of the player's progress bar, at most 100%.
  std::string ProgressStyle(const core::Player& player) const;
  std::string PlayerProgressText(const core::Player& player) const;

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderContent(platform::RenderBuilder& b);
  void RenderRow(platform::RenderBuilder& b, const core::Player& player, bool current);
  // Unfolds the row, or folds it when it is the unfolded one.
  void ToggleRow(const std::string& player_id);

  // The one player whose timeline is unfolded.
  std::optional<std::string> expanded_player_id_;
};

}  // namespace cantivale::ui
