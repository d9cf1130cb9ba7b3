/*
 * Checks how Router turns an address into a page inside a layout. App hosts a Router over the
 * table from Routes(), and Navigate drives each step: it changes the address, lets pending work
 * finish, then reads the text inside the shell's main element. The pages count clicks in private
 * fields, so a count that survives a navigation shows the instance was kept and a zero shows a new
 * one. Game pages report their disposal to a namespace-level list that outlives a single test, so
 * a test must clear it before relying on it.
 */
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/layout_component_base.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/runtime/router.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform {
namespace {

using ::testing::ElementsAre;

struct ShellParameters {
  bool operator==(const ShellParameters&) const = default;
};

class Shell : public LayoutComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("main");
    b.Attribute("class", "shell");
    b.Fragment(Body);
    b.CloseElement();
  }
};

struct HomePageParameters {
  std::optional<int> InitialView = {};

  bool operator==(const HomePageParameters&) const = default;
};

class HomePage : public ComponentOf<HomePageParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("button");
    b.OnClick([](HomePage& self) { ++self.clicks_; });
    // The dash keeps a missing view apart from any number: no view and no clicks gives "home
    // view=- clicks=0".
    b.Text("home view=" + (InitialView ? std::to_string(*InitialView) : "-") + " clicks=" + std::to_string(clicks_));
    b.CloseElement();
  }

 private:
  int clicks_ = 0;
};

// Modes of the game pages disposed so far.
std::vector<std::string> disposed_games;

struct GamePageParameters {
  std::string Mode = "party";

  bool operator==(const GamePageParameters&) const = default;
};

class GamePage : public ComponentOf<GamePageParameters> {
 protected:
  void Render(RenderBuilder& b) override {
    b.OpenElement("span");
    b.Attribute("class", "game");
    b.Attribute("data-clicks", clicks_);
    b.OnClick([](GamePage& self) { ++self.clicks_; });
    b.Text("game " + Mode);
    b.CloseElement();
  }
  void Dispose() override { disposed_games.push_back(Mode); }

 private:
  int clicks_ = 0;
};

// Sends the user elsewhere while it initialises, as a page does without a usable setting.
class RedirectPage : public ComponentBase {
 protected:
  Task<void> OnInitializedAsync() override {
    // The address changes while the router is still bringing up this page, before its
    // initialisation has completed.
    Services().GetRequiredService<NavigationManager>()->NavigateTo("game/solo");
    co_return;
  }
  void Render(RenderBuilder& b) override { b.Text("redirecting"); }
};

std::shared_ptr<const RouteTable> Routes() {
  auto routes = std::make_shared<RouteTable>();
  // A view that is missing or not a number must leave InitialView empty; the "?view=one" case
  // below expects the dash.
  routes->Add<HomePage>(
      "/", [](const RouteValues& v) -> HomePage::Parameters { return {.InitialView = v.QueryInt("view")}; });
  routes->Add<GamePage>("/game/{mode}",
                        [](const RouteValues& v) -> GamePage::Parameters { return {.Mode = v.Segment("mode")}; });
  routes->Add<RedirectPage>("/old");
  return routes;
}

class App : public ComponentBase {
 protected:
  void Render(RenderBuilder& b) override {
    // The not-found text is expected inside Shell too, since Navigate looks for main.shell
    // whatever the address.
    b.Component<Router>({.Routes = Routes(), .DefaultLayout = UseLayout<Shell>(), .NotFound = [](RenderBuilder& nb) {
                           nb.Text("Nothing here");
                         }});
  }
};

std::string Navigate(TestRenderer& r, std::string_view address) {
  r.Navigation().NavigateTo(address);
  // The text is read after queued work has run; otherwise a page that redirects could be caught
  // halfway.
  r.RunUntilIdle();
  return r.Find("main.shell").TextContent();
}

TEST(Router, MatchesSegmentsAndQueriesAndShowsNotFoundInsideTheLayout) {
  struct Case {
    std::string_view address;
    std::string_view shown;
  };
  // Literal segments and query names match in any case, but a segment value keeps its own:
  // "GAME/Party/" gives "Party", with the trailing slash ignored. Values are percent-decoded, so
  // %C3%A9 becomes the two UTF-8 bytes of one letter. A segment too few or too many matches no
  // route.
  const Case cases[] = {
      {"", "home view=- clicks=0"},
      {"?view=1", "home view=1 clicks=0"},
      {"?VIEW=2&other=x", "home view=2 clicks=0"},
      {"?view=one", "home view=- clicks=0"},
      {"game/solo", "game solo"},
      {"GAME/Party/", "game Party"},
      {"game/h%C3%A9", "game h\xC3\xA9"},
      {"game", "Nothing here"},
      {"game/solo/extra", "Nothing here"},
      {"settings", "Nothing here"},
  };
  TestRenderer r;
  r.Render<App>();
  for (const auto& c : cases) EXPECT_EQ(Navigate(r, c.address), c.shown) << c.address;
}

TEST(Router, PageKeepsItsInstanceWhenOnlyTheQueryChangesAndIsReplacedByAnotherPage) {
  TestRenderer r;
  r.Render<App>();
  r.Click(r.Find("button"));
  // The click made before the navigation is still counted, while the view parameter has been
  // updated on the same instance.
  EXPECT_EQ(Navigate(r, "?view=1"), "home view=1 clicks=1");
  EXPECT_EQ(Navigate(r, "game/solo"), "game solo");
  // The game page took the place of the home page in between, so the count starts again from zero.
  EXPECT_EQ(Navigate(r, "/"), "home view=- clicks=0");
}

TEST(Router, OtherSegmentValuesGiveANewPageInstanceAndDisposeTheOldOne) {
  disposed_games.clear();
  TestRenderer r;
  r.Render<App>();
  Navigate(r, "game/party");
  r.Click(r.Find("span.game"));
  // The route does not read "round" and the mode is still "party", so the clicked page stays and
  // is not disposed.
  EXPECT_EQ(Navigate(r, "game/party?round=2"), "game party");
  EXPECT_EQ(r.Find("span.game").GetAttribute("data-clicks"), "1");
  EXPECT_TRUE(disposed_games.empty());

  EXPECT_EQ(Navigate(r, "game/solo"), "game solo");
  EXPECT_EQ(r.Find("span.game").GetAttribute("data-clicks"), "0");
  // The old page logs the mode it was showing, "party", not the one that replaced it.
  EXPECT_THAT(disposed_games, ElementsAre("party"));
}

TEST(Router, PageThatNavigatesWhileInitialisingIsReplacedByTheTarget) {
  TestRenderer r;
  r.Render<App>();
  EXPECT_EQ(Navigate(r, "old"), "game solo");
  // The address must follow the redirect as well, not stay at "old".
  EXPECT_EQ(r.Navigation().Uri(), "http://localhost/game/solo");
}

}  // namespace
}  // namespace cantivale::platform
