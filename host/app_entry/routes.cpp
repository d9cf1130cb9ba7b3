/*
 * Sets up the router that the root component renders, giving it the route table, the default
 * layout and the content for an unmatched address.
 */
#include "host/app_entry/routes.hpp"

#include <memory>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/route_table.hpp"
#include "platform/runtime/router.hpp"
#include "ui/app_layout.hpp"

namespace cantivale::app {

namespace {

// The app's pages register here as they are built.
std::shared_ptr<const platform::RouteTable> AppRoutes() {
  // Built on first use and shared by later renders. The table is const, so routes have to go in
  // when it is constructed.
  static const auto routes = std::make_shared<const platform::RouteTable>();
  return routes;
}

}  // namespace

void Routes::Render(platform::RenderBuilder& b) {
  b.Component<platform::Router>([](platform::Router& router) {
    router.Routes = AppRoutes();
    router.DefaultLayout = platform::UseLayout<ui::AppLayout>();
    router.NotFound = [](platform::RenderBuilder& nb) {
      nb.OpenElement("p");
      nb.Attribute("class", "not-found");
      nb.Text("Sorry, there is nothing at this address.");
      nb.CloseElement();
    };
  });
}

}  // namespace cantivale::app
