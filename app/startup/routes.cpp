/*
 * Builds one route table on first use and passes it to a Router on each render, so repeated
 * renders share the same table.
 */
#include "app/startup/routes.hpp"

#include <memory>

#include "app/pages/card/card_player_page.hpp"
#include "app/pages/game/game_page.hpp"
#include "app/pages/settings/settings_page.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/route_table.hpp"
#include "platform/runtime/router.hpp"
#include "ui/app_layout.hpp"
#include "ui/kit_text.hpp"

namespace cantivale::app {

namespace {

std::shared_ptr<const platform::RouteTable> AppRoutes() {
  // The lambda runs once, on the first call, even if threads race; later calls return the same
  // table.
  static const auto routes = [] {
    auto table = std::make_shared<platform::RouteTable>();
    table->Add<CardPlayerPage>(CardPlayerPage::Route, &CardPlayerPage::BindRoute);
    table->Add<GamePage>(GamePage::Route, &GamePage::BindRoute);
    table->Add<SettingsPage>(SettingsPage::Route);
    // Converts to a pointer to const, so no route can be added through it once the table is
    // shared.
    return std::shared_ptr<const platform::RouteTable>(std::move(table));
  }();
  return routes;
}

}  // namespace

void Routes::Render(platform::RenderBuilder& b) {
  b.Component<platform::Router>({.Routes = AppRoutes(),
                                 .DefaultLayout = platform::UseLayout<ui::AppLayout>(),
                                 // The text is the page's title, in body text's look.
                                 .NotFound = [](platform::RenderBuilder& nb) {
                                   // A string_view does not convert to std::string implicitly,
                                   // hence the explicit copy.
                                   ui::KitText(nb, platform::kit::Typo::Body1, std::string(NotFoundText),
                                               {.Title = true, .Class = "not-found"});
                                 }});
}

}  // namespace cantivale::app
