/*
 * Renders the settings page with fake services and checks its markup: the privacy section, the
 * version line and the back button. The tests change the shared fakes and render again, since the
 * page takes its state from the services. The back button is followed through the script runtime,
 * with the navigation fake showing whether the page had to fall back to the root. A last test
 * calls the history helper directly with a runtime that fails in an unexpected way.
 */
#include "app/pages/settings/settings_page.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/pages/common/history_navigation.hpp"
#include "fake_ad_service.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app {
namespace {

using Failure = platform::FakeScriptRuntime::Failure;

class SettingsPageTest : public testing::Test {
 protected:
  SettingsPageTest() {
    // Services are registered here, before a test renders, because the page takes them from the
    // renderer. The members declared below are already built when this body runs.
    platform::kit::UiServiceExtensions::AddUiComponents(r.Services());
    info->Version = "2.5.0";
    r.Services().AddInstance<IAdService>(ads);
    r.Services().AddInstance<platform::IAppInfo>(info);
    // The settings share the storage member, so a test can set the credential there and see it in
    // the next render.
    r.Services().AddInstance(std::make_shared<AppSettings>(std::make_shared<platform::FakePreferences>(), storage));
  }

  std::vector<std::string> Texts(std::string_view selector) {
    std::vector<std::string> texts;
    for (const auto& element : r.FindAll(selector)) texts.push_back(element.TextContent());
    return texts;
  }

  platform::TestRenderer r;
  std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
  std::shared_ptr<platform::FakeAppInfo> info = std::make_shared<platform::FakeAppInfo>();
  std::shared_ptr<platform::FakeSecureStorage> storage = std::make_shared<platform::FakeSecureStorage>();
};

TEST_F(SettingsPageTest, WithAdvertisingOffOnlyTheHeaderAndAboutSectionRender) {
  ads->Enabled = false;
  r.Render<SettingsPage>();
  EXPECT_EQ(r.Find("h1").TextContent(), "Settings");
  EXPECT_EQ(r.FindAll("hr").size(), 0u);
  EXPECT_EQ(r.FindAll("button").size(), 1u) << "only the back button";
  EXPECT_EQ(r.Markup().find("Privacy"), std::string::npos);
  EXPECT_NE(r.Markup().find("About"), std::string::npos);
}

TEST_F(SettingsPageTest, PrivacyButtonShowsOnlyWhileTheConsentRulesAskForIt) {
  r.Render<SettingsPage>();
  EXPECT_NE(r.Markup().find("Privacy"), std::string::npos);
  // The section and its rule are drawn as soon as advertising is on; only its button waits for the
  // consent rules.
  EXPECT_EQ(r.FindAll("hr").size(), 1u);
  EXPECT_EQ(r.FindAll("button").size(), 1u);

  ads->PrivacyRequired = true;
  r.Render<SettingsPage>();
  // Stops the test here if the button is missing, as at(1) below would throw. Index 0 is the back
  // button.
  ASSERT_EQ(r.FindAll("button").size(), 2u);
  r.Click(r.FindAll("button").at(1));
  EXPECT_EQ(ads->PrivacyOptionsShown, 1);
}

TEST_F(SettingsPageTest, VersionLineShowsTheVersionAndTheDeviceIdAsText) {
  storage->Set(AppSettings::DeviceCredentialKeyName, "dev-42.secret<b>");
  r.Render<SettingsPage>();
  // Only the part before the first dot is the device id, so "dev-42.secret<b>" shows "dev-42" and
  // the secret stays off the page.
  EXPECT_EQ(r.Find(".settings-version").TextContent(), "Version 2.5.0 · dev-42");

  storage->Set(AppSettings::DeviceCredentialKeyName, "<script>x.y");
  r.Render<SettingsPage>();
  EXPECT_EQ(r.Find(".settings-version").TextContent(), "Version 2.5.0 · <script>x");
  // The id "<script>x" must be escaped into text; if it were put in as markup, an element would be
  // found here.
  EXPECT_EQ(r.FindAll(".settings-version script").size(), 0u);
}

TEST_F(SettingsPageTest, BackStepsTheHistoryOrFallsBackToTheRootReplacingTheEntry) {
  struct Case {
    Failure failure;
    bool falls_back;
  };
  // One row where the script call works and three where it fails in ways the page is expected to
  // handle by going to the root.
  for (const Case& c : std::vector<Case>{{Failure::None, false},
                                         {Failure::ScriptError, true},
                                         {Failure::NotReady, true},
                                         {Failure::Canceled, true}}) {
    // A renderer of its own for each row, so the recorded calls and the history start empty.
    platform::TestRenderer page;
    page.Services().AddInstance<IAdService>(ads);
    page.Services().AddInstance<platform::IAppInfo>(info);
    page.Services().AddInstance(
        std::make_shared<AppSettings>(std::make_shared<platform::FakePreferences>(), storage));
    // Set before the click, because the click is what makes the script call.
    page.Scripts().FailWith(c.failure);
    page.Render<SettingsPage>();
    page.Click(page.Find("button[aria-label=Back]"));
    ASSERT_EQ(page.Scripts().Calls().size(), 1u);
    // Stepping back is tried first in every row; the fallback comes only after that call has
    // failed.
    EXPECT_EQ(page.Scripts().Calls()[0].Identifier, HistoryNavigation::HistoryBackFunction);
    if (c.falls_back) {
      ASSERT_EQ(page.Navigation().History().size(), 1u);
      EXPECT_EQ(page.Navigation().History()[0].Uri, "http://localhost/");
      // Replacing the entry keeps the settings page out of the history, so back from the root does
      // not lead to it again.
      EXPECT_TRUE(page.Navigation().History()[0].Replace);
    } else {
      EXPECT_TRUE(page.Navigation().History().empty());
    }
  }
}

// A script runtime whose call fails with an error that is no script failure.
class BrokenScripts final : public platform::IScriptRuntime {
 public:
 protected:
  platform::Task<boost::json::value> CallAsync(std::string, boost::json::array,
                                               platform::CancellationToken) override {
    throw std::runtime_error("out of memory");
    // Never reached, but it makes this function a coroutine, so the error is carried by the task
    // instead of being thrown by the call itself.
    co_return nullptr;
  }
};

TEST(HistoryNavigationTest, OtherErrorsReachTheCallerWithoutNavigating) {
  platform::TestRenderer r;
  BrokenScripts scripts;
  // RunTask passes the task's error on. A runtime_error is no script failure, so it must not be
  // taken as a reason to go to the fallback "/".
  EXPECT_THROW(platform::RunTask(r.Loop(), HistoryNavigation::GoBackAsync(scripts, r.Navigation(), "/")),
               std::runtime_error);
  EXPECT_TRUE(r.Navigation().History().empty());
}

}  // namespace
}  // namespace cantivale::app
