/*
 * Renders a whole game's timelines in one pass, all of them open for placing. A tap stores its gap
 * under the player's id, and the next render hands it back as that timeline's selected slot,
 * leaving the other entries as they were.
 */
#include "tests/e2e/pages/timelines_page.hpp"

#include "platform/runtime/render_builder.hpp"
#include "tests/e2e/pages/game_test_data.hpp"
#include "ui/game/timeline_view.hpp"
#include "ui/initials_avatar.hpp"
#include "ui/text_element.hpp"

namespace cantivale::e2e {

// The target of 25 lies above the twenty cards each player gets, so the placements do not reach
// it.
void TimelinesPage::OnInitialized() { game_ = PlayedGame(10, 20, 0, 25); }

void TimelinesPage::Render(platform::RenderBuilder& b) {
  b.OpenElement("div");
  b.Attribute("class", "timelines-page");
  for (const auto& player : game_->Players()) {
    b.OpenElement("section");
    b.SetKey(player->Id());
    b.Attribute("class", "timelines-player");
    b.Component<ui::InitialsAvatar>(player->Id(), {.Name = player->Name()});
    ui::TextElement(b, "h2", "timelines-owner", player->Name());
    // A player who has not tapped yet has no entry and gets no selection, which differs from gap
    // 0, a real choice.
    const auto chosen = chosen_gaps_.find(player->Id());
    b.Component<ui::TimelineView>(
        player->Id(),
        {.Cards = player->Cards(),
         .Owner = player->Name(),
         .Placing = true,
         .SelectedSlot = chosen == chosen_gaps_.end() ? std::nullopt : std::optional<int>(chosen->second),
         .OnSelect =
             Callback([](TimelinesPage& self, const std::string& id, int gap) { self.chosen_gaps_[id] = gap; },
                      player->Id())});
    b.CloseElement();
  }
  b.CloseElement();
}

}  // namespace cantivale::e2e
