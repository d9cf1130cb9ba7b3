// The screen of one turn: whose turn it is, a panel for the phase (the song
// loading, the player choosing a gap, the judged result), the player's
// timeline and the phase's buttons. The game page owns the phase and the
// chosen gap and handles every callback; the screen never changes the game.
//
//   b.Component<PlayScreen>({.Player = game->CurrentPlayer(),
//                            .TargetCards = game->TargetCards(),
//                            .Phase = PlayPhase::Placing,
//                            .SelectedSlot = selected_gap_,
//                            .OnSelect = Callback(&GamePage::SelectGap),
//                            .OnConfirm = Callback(&GamePage::ConfirmPlacementAsync)});
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/placement_result.hpp"
#include "core/player.hpp"
#include "core/value_types.hpp"
#include "platform/runtime/call_site.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"
#include "platform/runtime/live_ref.hpp"
#include "ui/play_phase.hpp"

namespace cantivale::ui {

struct PlayScreenParameters {
  // Must be set.
  platform::LiveRef<core::Player> Player = {};
  // The address of the player's photo; absent shows initials.
  core::Text PhotoUrl = {};
  int TargetCards = 0;
  PlayPhase Phase = PlayPhase::Loading;
  std::optional<int> SelectedSlot = {};
  // The judged placement of this turn.
  std::optional<core::PlacementResult> LastResult = {};
  // The service that plays the song.
  std::string ServiceName = {};
  // The song plays as an in-app preview.
  bool IsPreview = false;
  // The result phase's main button.
  std::string NextLabel = "Next turn";
  // Carries the chosen gap (from the timeline).
  platform::EventCallback<int> OnSelect = {};
  platform::EventCallback<> OnConfirm = {};
  platform::EventCallback<> OnPlayAgain = {};
  platform::EventCallback<> OnSkip = {};
  platform::EventCallback<> OnNext = {};
  platform::EventCallback<> OnReport = {};
  platform::EventCallback<> OnShowScores = {};

  bool operator==(const PlayScreenParameters&) const = default;
};

class PlayScreen : public platform::ComponentOf<PlayScreenParameters> {
 public:
  // Where the card would have fitted after a wrong placement; absent when
  // there is no result, the timeline is empty or no gap fits.
  core::Text HintText() const;

 protected:
  void Render(platform::RenderBuilder& b) override;

 private:
  void RenderHeader(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderLoadingPanel(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderPlacingPanel(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderResultPanel(platform::RenderBuilder& b, platform::CallSite site = {});
  void RenderActions(platform::RenderBuilder& b, platform::CallSite site = {});
};

}  // namespace cantivale::ui
