/*
 * Plays one turn over and over on data held in the page. The play screen reports a chosen gap, a
 * confirmation or a request to go on, and the handlers move phase_ from Loading through Placing to
 * Result and back, while slot_ and result_ go to the screen with it on the next render.
 */
#include "tests/e2e/pages/game_play_page.hpp"

#include <vector>

#include "core/game_session.hpp"
#include "core/guid.hpp"
#include "platform/runtime/render_builder.hpp"
#include "ui/game/play_screen.hpp"

namespace cantivale::e2e {

namespace {

const core::TimelineCard kSong{core::NewGuid(), "Mira Vale", "Golden Hour", 1985};

}  // namespace

void GamePlayPage::Reset() {
  // A new player drops the song that a right answer added, so the turn starts with three cards
  // again.
  player_ = std::make_shared<core::Player>("ann", "Ann", std::nullopt);
  player_->AddCardSorted({core::NewGuid(), "The Lanterns", "Paper Lanterns", 1975});
  player_->AddCardSorted({core::NewGuid(), "Orbit Club", "Velvet Avenue", 1990});
  player_->AddCardSorted({core::NewGuid(), "Ada Lune", "Static Bloom", 2005});
  phase_ = ui::PlayPhase::Loading;
  slot_.reset();
  result_.reset();
}

// Needs slot_ to be set, which OnSelect does and Reset undoes. The years are gathered before the
// song is inserted, so the rule judges it against 1975, 1990 and 2005 alone.
void GamePlayPage::Confirm() {
  std::vector<int> years;
  for (const auto& card : player_->Cards()) years.push_back(card.Year);
  const bool correct = core::GameSession::IsCorrectPlacement(years, kSong.Year, *slot_);
  if (correct) player_->InsertCard(kSong, *slot_);
  result_ = core::PlacementResult{player_, kSong, *slot_, correct};
  phase_ = ui::PlayPhase::Result;
}

void GamePlayPage::Render(platform::RenderBuilder& b) {
  b.Component<ui::PlayScreen>({.Player = player_,
                               .TargetCards = 10,
                               .Phase = phase_,
                               .SelectedSlot = slot_,
                               .LastResult = result_,
                               .ServiceName = "Deezer",
                               .OnSelect = Callback([](GamePlayPage& self, int gap) { self.slot_ = gap; }),
                               .OnConfirm = Callback(&GamePlayPage::Confirm),
                               .OnNext = Callback(&GamePlayPage::Reset)});
  b.OpenElement("button");
  b.Attribute("type", "button");
  b.Attribute("id", "song-ready");
  b.OnClick([](GamePlayPage& self) { self.phase_ = ui::PlayPhase::Placing; });
  b.Text("Song ready");
  b.CloseElement();
}

}  // namespace cantivale::e2e
