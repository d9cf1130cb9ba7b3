/*
 * Checks how MusicAppLauncher finds, opens and offers the music apps, with the fixture's links
 * standing in for the system's link launcher. Links accepts the prefixes a test names and logs
 * each call, so the tests can assert both the answer and which links were tried in which order.
 */
#include "app/music/music_app_launcher.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "music_test_support.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MusicAppLauncherTest : public ::testing::Test, protected testing::MusicFixture {};

TEST_F(MusicAppLauncherTest, MapsCoverExactlyTheFiveServices) {
  // Both maps are walked in key order, so ElementsAre also proves that they share the same five
  // keys and that no service has a scheme without a store id.
  for (const auto* map : {&MusicAppLauncher::AppSchemes(), &MusicAppLauncher::StoreIds()}) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : *map) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("apple_music", "deezer", "spotify", "youtube", "youtube_music"));
  }
  for (const auto& [key, id] : MusicAppLauncher::StoreIds()) {
    EXPECT_TRUE(id.size() == 9 || id.size() == 10) << key;
  }
}

TEST_F(MusicAppLauncherTest, InstalledAppIsTheCanOpenTestOfItsScheme) {
  links.Accept("spotify:");
  EXPECT_TRUE(Await(launcher.IsAppInstalledAsync("spotify")));
  EXPECT_FALSE(Await(launcher.IsAppInstalledAsync("deezer")));
  EXPECT_THAT(links.Calls(), ElementsAre("can-open spotify:", "can-open deezer://"));
}

// The key is looked up before any link is built, so one missing from the maps gives false without
// a call to the launcher.
TEST_F(MusicAppLauncherTest, KeyWithoutAppIsNeitherInstalledNorInTheStore) {
  links.Accept("");
  EXPECT_FALSE(Await(launcher.IsAppInstalledAsync("preview")));
  EXPECT_FALSE(Await(launcher.OpenStorePageAsync("preview")));
  EXPECT_THAT(links.Calls(), IsEmpty());
}

TEST_F(MusicAppLauncherTest, StorePageOpensInTheStoreAppWithoutTryingTheWeb) {
  links.Accept("itms-apps:");
  EXPECT_TRUE(Await(launcher.OpenStorePageAsync("spotify")));
  EXPECT_THAT(links.Calls(), ElementsAre("open itms-apps://apps.apple.com/app/id324684580"));
}

// The store app's link is tried first and the https page of the same id only after it fails.
TEST_F(MusicAppLauncherTest, StorePageFallsBackToTheWebPage) {
  links.Accept("https:");
  EXPECT_TRUE(Await(launcher.OpenStorePageAsync("deezer")));
  EXPECT_THAT(links.Calls(), ElementsAre("open itms-apps://apps.apple.com/app/id292738169",
                                         "open https://apps.apple.com/app/id292738169"));
}

TEST_F(MusicAppLauncherTest, StorePageThatOpensNowhereIsFalse) {
  EXPECT_FALSE(Await(launcher.OpenStorePageAsync("youtube")));
  EXPECT_EQ(links.Calls().size(), 2u);
}

// Text that does not parse as a URI never reaches the launcher. Once Fail() is set, the launcher's
// failure must come back as false, so callers need not catch anything.
TEST_F(MusicAppLauncherTest, FailingLauncherOrTextThatIsNoUriGivesFalse) {
  EXPECT_FALSE(Await(launcher.OpenUrlAsync("not a uri")));
  EXPECT_THAT(links.Calls(), IsEmpty());
  links.Accept("");
  links.Fail();
  EXPECT_FALSE(Await(launcher.OpenUrlAsync("https://open.spotify.com/")));
  EXPECT_FALSE(Await(launcher.CanOpenAsync("spotify:")));
}

TEST_F(MusicAppLauncherTest, OnlyTheTwoYouTubeServicesPlayWithoutTheirApp) {
  EXPECT_TRUE(MusicAppLauncher::IsYouTubeKey("youtube"));
  EXPECT_TRUE(MusicAppLauncher::IsYouTubeKey("youtube_music"));
  // Keys are compared with their exact letter case.
  EXPECT_FALSE(MusicAppLauncher::IsYouTubeKey("YouTube"));
  EXPECT_FALSE(MusicAppLauncher::IsYouTubeKey("spotify"));
}

}  // namespace
}  // namespace cantivale::app
