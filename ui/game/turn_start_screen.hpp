// The screen between turns: whose turn it is, the round (party) or turn
// number (solo), the player's progress and, in solo mode with a mistake
// limit, the lives left. Its big play button starts the turn.
//
//   b.Component<TurnStartScreen>({.Player = game->CurrentPlayer(),
//                                 .Round = game->Round(),
//                                 .TargetCards = game->TargetCards(),
//                                 .Busy = drawing_,
//                                 .OnDraw = Callback(&GamePage::DrawAsync)});
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/player.hpp"
#include "core/value_types.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/live_ref.hpp"

namespace cantivale::ui {

struct TurnStartScreenParameters {
  // Required.
  platform::LiveRef<core::Player> Player = {};
  // The address of the player's photo; absent shows initials.
  core::Text PhotoUrl = {};
  // Shown in party mode.
  int Round = 1;
  int TargetCards = 0;
  bool Solo = false;
  // Mistakes still allowed in solo mode with a limit; absent without one.
  std::optional<int> LivesLeft = {};
  // A song is being drawn or loaded: the play button is disabled.
  bool Busy = false;
  platform::EventCallback<> OnDraw = {};
  platform::EventCallback<> OnShowScores = {};
  platform::EventCallback<> OnQuit = {};

  bool operator==(const TurnStartScreenParameters&) const = default;
};

class TurnStartScreen : public platform::ComponentOf<TurnStartScreenParameters> {
 public:
  std::string HeaderText() const;
  std::string ProgressText() const;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
