// The results of a finished game: the winner, the solo result or a no-winner
// headline, then the standings (party) or the solo player's timeline, and
// the play-again and home buttons.
//
//   b.Component<GameOverScreen>({.Game = game_,
//                                .OutOfSongs = out_of_songs_,
//                                .OnPlayAgain = Callback(&GamePage::PlayAgain),
//                                .OnHome = Callback(&GamePage::GoHome)});
#pragma once

#include <memory>

#include "core/game_session.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/live_ref.hpp"
#include "ui/game/photo_url_for.hpp"

namespace cantivale::ui {

struct GameOverScreenParameters {
  // Required: the finished game.
  platform::LiveRef<core::GameSession> Game = {};
  PhotoUrlFunction PhotoUrlFor = {};
  // The game ended because no song was left.
  bool OutOfSongs = false;
  platform::EventCallback<> OnPlayAgain = {};
  platform::EventCallback<> OnHome = {};

  bool operator==(const GameOverScreenParameters&) const = default;
};

class GameOverScreen : public platform::ComponentOf<GameOverScreenParameters> {
 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderAvatar(platform::RenderBuilder& b, const core::Player& player, int size, platform::CallSite site = {});
  void RenderWinner(platform::RenderBuilder& b, const core::Player& winner, platform::CallSite site = {});
  void RenderSoloWithoutWinner(platform::RenderBuilder& b, const core::Player& player, platform::CallSite site = {});
  void RenderStandings(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderFooter(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
