/*
 * Checks the simulated consent flow, banners and interstitials. The plugin posts its notifications
 * to an io_context, so a test makes a request, calls Settle to deliver what is queued, and then
 * looks at the recorded events and the state. The fixture records consent events from the start,
 * and changes made through Options() choose the outcome of the calls that follow. The last test
 * adds a screen that holds the close callback, which separates showing an ad from closing it.
 */
#include "platform/ads/simulated_ad_plugin.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <boost/asio/io_context.hpp>

namespace cantivale::platform {
namespace {

class SimulatedAdPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plugin_.Consent().ConsentInfoUpdated().Subscribe([this](const ConsentInfo& info) { updates_.push_back(info); });
    plugin_.Consent().ConsentFormDismissed().Subscribe([this] { ++forms_dismissed_; });
  }

  void Settle() {
    // A poll that runs out of work leaves the context stopped, and later polls would return at
    // once without this restart.
    loop_.restart();
    loop_.poll();
  }

  // Must come before plugin_, which takes its executor during construction and is destroyed before
  // the loop.
  boost::asio::io_context loop_;
  SimulatedAdPlugin plugin_{loop_.get_executor()};
  std::vector<ConsentInfo> updates_;
  int forms_dismissed_ = 0;
};

TEST_F(SimulatedAdPluginTest, RequiredConsentIsObtainedThroughTheForm) {
  plugin_.Options().Consent.ConsentRequired = true;
  plugin_.Consent().GatherConsent();
  EXPECT_TRUE(updates_.empty()) << "notifications are posted, never inline";
  Settle();

  ASSERT_EQ(updates_.size(), 1u);
  // The update is a snapshot from before the form, so it still says Required; the live status
  // below has moved on to Obtained.
  EXPECT_EQ(updates_[0].Status, ConsentStatus::Required);
  EXPECT_FALSE(updates_[0].CanRequestAds);
  EXPECT_EQ(forms_dismissed_, 1);
  EXPECT_EQ(plugin_.Consent().Status(), ConsentStatus::Obtained);
  EXPECT_TRUE(plugin_.Consent().CanRequestAds());
}

TEST_F(SimulatedAdPluginTest, FailuresStopTheFlowWithoutNotifications) {
  plugin_.Options().Consent.InfoUpdateFails = true;
  plugin_.Consent().GatherConsent();
  Settle();
  EXPECT_TRUE(updates_.empty());
  EXPECT_FALSE(plugin_.Consent().CanRequestAds());

  // Assigning the whole struct also puts InfoUpdateFails back to its default. The update now
  // succeeds and the flow gets as far as the failing form.
  plugin_.Options().Consent = {.ConsentRequired = true, .FormFails = true};
  plugin_.Consent().GatherConsent();
  Settle();
  // The single update belongs to the second run, as the first added none. A failed form does not
  // count as dismissed.
  EXPECT_EQ(updates_.size(), 1u);
  EXPECT_EQ(forms_dismissed_, 0);
  EXPECT_FALSE(plugin_.Consent().CanRequestAds());
}

TEST_F(SimulatedAdPluginTest, BannerLoadsUnlessSetToFailAndShowsOnlyWhenAsked) {
  auto banner = plugin_.CreateBannerView("unit");
  banner->Load();
  Settle();
  EXPECT_TRUE(banner->IsLoaded());
  // Loading alone does not put the banner on view.
  EXPECT_FALSE(banner->IsVisible());
  banner->Show();
  EXPECT_TRUE(banner->IsVisible());
  banner->Hide();
  EXPECT_FALSE(banner->IsVisible());

  plugin_.Options().Banner.LoadFails = true;
  auto failing = plugin_.CreateBannerView("unit");
  failing->Load();
  Settle();
  EXPECT_FALSE(failing->IsLoaded());
}

TEST_F(SimulatedAdPluginTest, AnInterstitialShowsOnceAfterLoading) {
  auto ad = plugin_.Interstitials().Create("unit");
  int closed = 0;
  std::vector<std::string> failures;
  ad->Closed().Subscribe([&] { ++closed; });
  ad->FailedToShow().Subscribe([&](const std::string& reason) { failures.push_back(reason); });

  // Showing before loading reports a failure through the event rather than by throwing.
  ad->Show();
  Settle();
  EXPECT_EQ(failures.size(), 1u) << "not loaded yet";

  ad->Load();
  Settle();
  ad->Show();
  Settle();
  // No screen was given and no one closes the ad here, yet Closed arrives exactly once.
  EXPECT_EQ(closed, 1);
  // Showing uses the ad up, so it needs another load before it can be shown again.
  EXPECT_FALSE(ad->IsLoaded());
}

// A screen that keeps what it shows until the test closes it.
class HeldScreen final : public IAdScreen {
 public:
  void ShowInterstitial(const std::string& unit_id, std::function<void()> closed) override {
    // Keeps the callback instead of calling it, so the ad counts as open until a test calls close.
    shown.push_back(unit_id);
    close = std::move(closed);
  }
  std::vector<std::string> shown;
  std::function<void()> close;
};

TEST_F(SimulatedAdPluginTest, WithAScreenAnInterstitialStaysUntilTheUserClosesIt) {
  auto screen = std::make_shared<HeldScreen>();
  // A second plugin on the fixture's loop, so Settle delivers its notifications too.
  SimulatedAdPlugin plugin(loop_.get_executor(), screen);
  plugin.Options().Interstitial.ShowOutcome = SimulatedShowOutcome::Close;
  auto ad = plugin.Interstitials().Create("unit/interstitial");
  int closed = 0;
  ad->Closed().Subscribe([&] { ++closed; });
  ad->Load();
  Settle();
  ad->Show();
  Settle();
  EXPECT_EQ(screen->shown, std::vector<std::string>{"unit/interstitial"});
  EXPECT_EQ(closed, 0) << "still on the screen";

  // Closing merely queues the notification, which is why the count changes after the next Settle
  // and not here.
  screen->close();
  EXPECT_EQ(closed, 0) << "notifications are posted, never inline";
  Settle();
  EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace cantivale::platform
