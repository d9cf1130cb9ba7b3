// The scores over the turn views: the standings with a progress bar per
// player, each row unfolding that player's timeline, a close button and,
// while the game runs, an end-game button. Only the unfolded row is its own
// state; everything else comes from the game, which it never changes.
//
//   b.Component<ScoreboardOverlay>({.Open = scores_open_,
//                                   .Game = game_,
//                                   .PhotoUrlFor = PhotoUrls(*game_),
//                                   .OnClose = Callback(&GamePage::CloseScores),
//                                   .OnEndGame = Callback(&GamePage::EndGameAsync)});
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/game_session.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/live_ref.hpp"
#include "ui/game/photo_url_for.hpp"

namespace cantivale::ui {

struct ScoreboardOverlayParameters {
  bool Open = false;
  // Required while open.
  platform::LiveRef<core::GameSession> Game = {};
  PhotoUrlFunction PhotoUrlFor = {};
  // The close button and a tap on the backdrop.
  platform::EventCallback<> OnClose = {};
  // Shown only while the game is not finished.
  platform::EventCallback<> OnEndGame = {};

  bool operator==(const ScoreboardOverlayParameters&) const = default;
};

class ScoreboardOverlay : public platform::ComponentOf<ScoreboardOverlayParameters> {
 public:
  // The inline width of the player's progress bar, at most 100%.
  std::string ProgressStyle(const core::Player& player) const;
  std::string PlayerProgressText(const core::Player& player) const;

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderContent(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderRow(platform::RenderBuilder& b, const core::Player& player, bool current, platform::CallSite site = {});
  // Unfolds the row, or folds it when it is the unfolded one.
  void ToggleRow(const std::string& player_id);

  // The one player whose timeline is unfolded.
  std::optional<std::string> expanded_player_id_;
};

}  // namespace cantivale::ui
