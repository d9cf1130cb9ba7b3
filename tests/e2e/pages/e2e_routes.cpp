/*
 * Maps fixed paths to test pages and leaves the choice of page to the router, which gets the
 * table, a default layout and a fallback for unknown paths. The same page type can stand under
 * several paths, told apart by the parameters its route supplies.
 */
#include "tests/e2e/pages/e2e_routes.hpp"

#include <memory>

#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/route_table.hpp"
#include "platform/runtime/router.hpp"
#include "tests/e2e/pages/bridge_page.hpp"
#include "tests/e2e/pages/devices_page.hpp"
#include "tests/e2e/pages/game_play_page.hpp"
#include "tests/e2e/pages/game_setup_page.hpp"
#include "tests/e2e/pages/game_turn_page.hpp"
#include "tests/e2e/pages/history_page.hpp"
#include "tests/e2e/pages/rows_page.hpp"
#include "tests/e2e/pages/scan_page.hpp"
#include "tests/e2e/pages/timelines_page.hpp"
#include "ui/app_layout.hpp"

namespace cantivale::e2e {

void E2eRoutes::Render(platform::RenderBuilder& b) {
  // Built once, on the first render, and then shared: later renders hand the router the same table
  // pointer instead of a new table.
  static const auto routes = [] {
    auto table = std::make_shared<platform::RouteTable>();
    table->Add<BridgePage>("/");
    table->Add<HistoryPage>("/history");
    table->Add<DevicesPage>("/devices");
    table->Add<GameSetupPage>("/game-setup");
    // The function ignores the route values and returns fixed parameters, so this path opens
    // GameSetupPage with Heavy set, while "/game-setup" leaves it at its default of false.
    table->Add<GameSetupPage>("/game-setup/heavy", [](const platform::RouteValues&) -> GameSetupPage::Parameters {
      return {.Heavy = true};
    });
    table->Add<GameSetupPage>(
        "/game-setup/solo", [](const platform::RouteValues&) -> GameSetupPage::Parameters { return {.Solo = true}; });
    table->Add<GamePlayPage>("/game-play");
    table->Add<GameTurnPage>("/game-turn");
    table->Add<GameTurnPage>(
        "/game-over/heavy", [](const platform::RouteValues&) -> GameTurnPage::Parameters { return {.Heavy = true}; });
    table->Add<TimelinesPage>("/timelines/heavy");
    table->Add<ScanPage>("/scan");
    table->Add<RowsPage>("/rows");
    return std::shared_ptr<const platform::RouteTable>(table);
  }();
  b.Component<platform::Router>({.Routes = routes,
                                 .DefaultLayout = platform::UseLayout<ui::AppLayout>(),
                                 .NotFound = [](platform::RenderBuilder& nb) {
                                   nb.OpenElement("p");
                                   nb.Attribute("id", "not-found");
                                   nb.Text("No test page here.");
                                   nb.CloseElement();
                                 }});
}

}  // namespace cantivale::e2e
