// One player's timeline: the placed cards in year order and, while the player
// places a song, a gap button between every two cards and at both ends. After
// a placement it marks the new card, or shows the wrongly placed card at the
// gap that was chosen. Gap i lies before card i, so n cards have gaps 0 to n.
//
//   b.Component<TimelineView>({.Cards = player.Cards(),
//                              .Owner = player.Name(),
//                              .Placing = true,
//                              .SelectedSlot = selected_gap_,
//                              .OnSelect = OnSelect});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/placement_result.hpp"
#include "core/timeline_card.hpp"
#include "platform/runtime/component_base.hpp"
#include "platform/runtime/event_callback.hpp"

namespace cantivale::ui {

struct TimelineViewParameters {
  // In year order.
  std::vector<core::TimelineCard> Cards = {};
  // Whose timeline it is; names the list for assistive technology.
  std::string Owner = {};
  // Gap buttons are shown.
  bool Placing = false;
  std::optional<int> SelectedSlot = {};
  // Carries the tapped gap's index.
  platform::EventCallback<int> OnSelect = {};
  // The placement to mark on the timeline.
  std::optional<core::PlacementResult> LastResult = {};

  bool operator==(const TimelineViewParameters&) const = default;
};

class TimelineView : public platform::ComponentOf<TimelineViewParameters> {
 public:
  std::string GapLabel(int gap) const;

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::ui
