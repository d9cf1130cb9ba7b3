// The root of the end-to-end test pages, inside the app's layout: the bridge
// page at "/", the history page at "/history", the devices page at
// "/devices", the rows page at "/rows", the game screens with fixed data at
// "/game-setup", "/game-setup/solo", "/game-play" and "/game-turn" (the heavy
// variants for the benchmark at "/game-setup/heavy" and "/game-over/heavy",
// and ten players' timelines at "/timelines/heavy"), and the scanner page at
// "/scan".
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class E2eRoutes : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::e2e
