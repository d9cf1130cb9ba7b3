/*
 * Opens addresses against the app's real routes and services, with only the host side faked, and
 * checks which page appears inside the layout. Each test goes through Open, which navigates and
 * then renders, so the routes see the new address.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/pages/game/game_page.hpp"
#include "app/startup/app_startup.hpp"
#include "app/startup/routes.hpp"
#include "host_fakes.hpp"
#include "platform/native/app_data.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app {
namespace {

// The routes with the app's whole service collection, as app-host builds it.
class RoutesTest : public testing::Test {
 protected:
  RoutesTest() {
    // Comes before the services are added, so that what they store goes to the temporary folder
    // and not to real app data.
    platform::SetAppDataDirectory(folder_);
    AddHostFakes(r.Services(), r.Loop());
    AppStartup::AddServices(r.Services(), false);
  }
  ~RoutesTest() override { std::filesystem::remove_all(folder_); }

  void Open(const std::string& address) {
    r.Navigation().NavigateTo(address);
    r.Render<Routes>();
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("cantivale-routes-" + std::to_string(::getpid()));
  platform::TestRenderer r;
};

TEST_F(RoutesTest, EachPageIsFoundAtItsRouteInsideTheLayout) {
  // "/?view=1" shows that a query does not keep the root page from being found.
  for (const std::string& address : std::vector<std::string>{"/", "/?view=1", std::string(GamePage::PartyRoute),
                                                             std::string(GamePage::SoloRoute), "/settings"}) {
    Open(address);
    EXPECT_TRUE(r.FindAll("main.app-shell .not-found").empty()) << address;
    // Exactly one settings page at its own address and none elsewhere, so the routes cannot be
    // showing the same page everywhere.
    EXPECT_EQ(r.FindAll("main.app-shell .settings-page").size(), address == "/settings" ? 1u : 0u) << address;
  }
}

TEST_F(RoutesTest, AnAddressWithoutAPageShowsTheNotFoundTextInsideTheLayout) {
  // "/settings/more" begins with a known route and must still not match it.
  for (const char* address : {"/nowhere", "/game", "/settings/more"}) {
    Open(address);
    EXPECT_EQ(r.Find("main.app-shell h1.not-found").TextContent(), Routes::NotFoundText) << address;
  }
}

}  // namespace
}  // namespace cantivale::app
