// Renders the page whose route matches the current address, inside the
// default layout, and the NotFound content inside the same layout when no
// route matches. Re-renders on every location change. Needs a
// NavigationManager in the services.
//
//   b.Component<Router>({.Routes = AppRoutes(),
//                        .DefaultLayout = UseLayout<AppLayout>(),
//                        .NotFound = [](RenderBuilder& nb) { nb.Text("Nothing here."); }});
#pragma once

#include <cstdint>
#include <memory>

#include "platform/runtime/component_base.hpp"
#include "platform/runtime/layout_component_base.hpp"
#include "platform/runtime/navigation_manager.hpp"
#include "platform/runtime/render_fragment.hpp"
#include "platform/runtime/route_table.hpp"

namespace cantivale::platform {

struct RouterParameters {
  // Compared by address: a table is made once and never changed.
  std::shared_ptr<const RouteTable> Routes = {};
  // Wraps the page; without one the page renders alone.
  LayoutRenderer DefaultLayout = {};
  RenderFragment NotFound = {};

  bool operator==(const RouterParameters&) const = default;
};

class Router : public ComponentOf<RouterParameters> {
 protected:
  void OnInitialized() override;
  void Render(RenderBuilder& builder) override;
  void Dispose() override;

 private:
  std::shared_ptr<NavigationManager> navigation_;
  std::uint64_t subscription_ = 0;
};

}  // namespace cantivale::platform
