// A test page for the play screen with fixed data and no backend: Ann's
// timeline of 1975, 1990 and 2005 and a song of 1985 to place. The turn
// starts loading until the page's "Song ready" button is pressed; confirming
// judges the gap with the core's rule and shows the result; the next button
// starts the same turn again, so a test can try a right and a wrong gap.
#pragma once

#include <memory>
#include <optional>

#include "core/placement_result.hpp"
#include "core/player.hpp"
#include "platform/runtime/component_base.hpp"
#include "ui/play_phase.hpp"

namespace cantivale::e2e {

class GamePlayPage : public platform::ComponentBase {
 protected:
  void OnInitialized() override { Reset(); }
  void Render(platform::RenderBuilder& b) override;

 private:
  void Reset();
  void Confirm();

  std::shared_ptr<core::Player> player_;
  ui::PlayPhase phase_ = ui::PlayPhase::Loading;
  std::optional<int> slot_;
  std::optional<core::PlacementResult> result_;
};

}  // namespace cantivale::e2e
