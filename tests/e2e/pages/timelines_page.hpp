// A test page with every player's timeline at once, for the benchmark of a
// large page: ten players with twenty cards each, every timeline offering its
// gaps, and a tap on a gap choosing it in that timeline only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/game_session.hpp"
#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class TimelinesPage : public platform::ComponentBase {
 protected:
  void OnInitialized() override;
  void Render(platform::RenderBuilder& b) override;

 private:
  std::shared_ptr<core::GameSession> game_;
  // The chosen gap of each player's timeline, by player id.
  std::map<std::string, int> chosen_gaps_;
};

}  // namespace cantivale::e2e
