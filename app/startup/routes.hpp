// The root component of the web view: a router over the app's routable pages
// (each found by its own route declaration), each inside AppLayout, and a
// short not-found text inside the same layout for an address that matches
// no page.
#pragma once

#include <string_view>

#include "platform/runtime/component_base.hpp"

namespace cantivale::app {

class Routes : public platform::ComponentBase {
 public:
  static constexpr std::string_view NotFoundText = "Sorry, there is nothing at this address.";

 protected:
  void Render(platform::RenderBuilder& b) override;
};

}  // namespace cantivale::app
