// A test page for the turn-start screen, the scoreboard over it and the
// results, with fixed data and no backend: a party of four in its second
// round. The scores button opens the scoreboard, its end-game button ends
// the game and shows the results. With Heavy the page opens on the results
// of a finished game of ten players with ten cards each.
#pragma once

#include <memory>

#include "core/game_session.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

struct GameTurnPageParameters {
  bool Heavy = false;

  bool operator==(const GameTurnPageParameters&) const = default;
};

class GameTurnPage : public platform::ComponentOf<GameTurnPageParameters> {
 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  std::shared_ptr<core::GameSession> game_;
  bool scores_open_ = false;
  int closes_ = 0;
  int plays_again_ = 0;
  int homes_ = 0;
};

}  // namespace cantivale::e2e
