#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/pages/game/game_page.hpp"
#include "app/settings/app_settings.hpp"
#include "app/startup/routes.hpp"
#include "fake_ad_service.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app {
namespace {

class RoutesTest : public testing::Test {
 protected:
  RoutesTest() {
    platform::kit::UiServiceExtensions::AddUiComponents(r.Services());
    r.Services().AddInstance<IAdService>(std::make_shared<FakeAdService>());
    r.Services().AddInstance<platform::IAppInfo>(std::make_shared<platform::FakeAppInfo>());
    r.Services().AddInstance(std::make_shared<AppSettings>(std::make_shared<platform::FakePreferences>(),
                                                           std::make_shared<platform::FakeSecureStorage>()));
  }

  platform::TestRenderer r;
};

TEST_F(RoutesTest, EachPageIsFoundAtItsRouteInsideTheLayout) {
  struct Case {
    std::string address;
    std::string heading;
    std::string text;
  };
  for (const Case& c : std::vector<Case>{{"/", "h1", "Cantivale"},
                                         {"/?view=1", "h1", "Cantivale"},
                                         {std::string(GamePage::PartyRoute), "h1", "Game"},
                                         {std::string(GamePage::SoloRoute), "h1", "Game"},
                                         {"/settings", "h5", "Settings"}}) {
    r.Navigation().NavigateTo(c.address);
    r.Render<Routes>();
    EXPECT_EQ(r.Find("div.app-shell " + c.heading).TextContent(), c.text) << c.address;
  }
}

TEST_F(RoutesTest, AnAddressWithoutAPageShowsTheNotFoundTextInsideTheLayout) {
  for (const char* address : {"/nowhere", "/game", "/settings/more"}) {
    r.Navigation().NavigateTo(address);
    r.Render<Routes>();
    EXPECT_EQ(r.Find("div.app-shell .not-found").TextContent(), Routes::NotFoundText) << address;
  }
}

}  // namespace
}  // namespace cantivale::app
