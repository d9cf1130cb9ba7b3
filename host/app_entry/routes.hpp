// The root component of the web view: a router over the app's routable pages,
// each inside AppLayout, and a short not-found text inside the same layout for
// an address that matches no page.
#pragma once

#include "platform/runtime/component_base.hpp"

namespace cantivale::app {

class Routes : public platform::ComponentBase {
 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::app
