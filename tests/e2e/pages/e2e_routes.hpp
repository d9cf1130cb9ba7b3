// The root of the end-to-end test pages: the bridge page at "/" and the
// history page at "/history", inside the app's layout.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::e2e {

class E2eRoutes : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::e2e
