#include <gtest/gtest.h>

#include <string>

#include "app/pages/game/game_page.hpp"
#include "app/startup/routes.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app {
namespace {

class RoutesTest : public testing::Test {
 protected:
  RoutesTest() { platform::kit::UiServiceExtensions::AddUiComponents(r.Services()); }

  std::string PageAt(const std::string& address) {
    r.Navigation().NavigateTo(address);
    r.Render<Routes>();
    return r.Find("div.app-shell").TextContent();
  }

  platform::TestRenderer r;
};

TEST_F(RoutesTest, EachPageIsFoundAtItsRouteInsideTheLayout) {
  struct Case {
    std::string address;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{"/", "Cantivale"},
                                         {"/?view=1", "Cantivale"},
                                         {std::string(GamePage::PartyRoute), "Game"},
                                         {std::string(GamePage::SoloRoute), "Game"},
                                         {"/settings", "Settings"},
                                         {"/nowhere", std::string(Routes::NotFoundText)},
                                         {"/game", std::string(Routes::NotFoundText)}}) {
    EXPECT_EQ(PageAt(c.address), c.text) << c.address;
  }
}

}  // namespace
}  // namespace cantivale::app
