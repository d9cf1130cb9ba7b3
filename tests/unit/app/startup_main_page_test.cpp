/*
 * Checks that the main page puts a single ad banner into its slot and from then on only shows or
 * hides the slot. The ad service fake announces whether a banner is allowed, the page reacts, the
 * plugin fake records each view it creates, and the slot fake owns the view and keeps the visible
 * flag. The test reads the fakes after each announcement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/startup/main_page.hpp"
#include "fake_ad_service.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app {
namespace {

class RecordingBanner final : public platform::IBannerView {
 public:
  explicit RecordingBanner(std::string unit) : unit_(std::move(unit)) {}
  const std::string& UnitId() const override { return unit_; }
  bool IsLoaded() const override { return true; }
  bool IsVisible() const override { return false; }
  void Load() override {}
  void Show() override {}
  void Hide() override {}

 private:
  std::string unit_;
};

class CountingPlugin final : public platform::IAdPlugin {
 public:
  // Throws so that the test fails if the page reaches for a service it has no need of.
  platform::IConsentService& Consent() override { throw std::logic_error("not used"); }
  platform::IInterstitialService& Interstitials() override { throw std::logic_error("not used"); }
  std::unique_ptr<platform::IBannerView> CreateBannerView(const std::string& unit_id) override {
    // One entry for each view created, so the size tells how many there were.
    units.push_back(unit_id);
    return std::make_unique<RecordingBanner>(unit_id);
  }
  std::vector<std::string> units;
};

class RecordingSlot final : public platform::IBannerHost {
 public:
  bool HasContent() const override { return banner != nullptr; }
  // Takes ownership, and a view already held is destroyed when another one is set.
  void SetContent(std::unique_ptr<platform::IBannerView> view) override { banner = std::move(view); }
  bool IsVisible() const override { return visible; }
  void SetVisible(bool value) override { visible = value; }
  std::unique_ptr<platform::IBannerView> banner;
  bool visible = false;
};

TEST(MainPageTest, FirstAllowedChangeCreatesOneBannerAndLaterChangesOnlyToggleTheSlot) {
  auto ads = std::make_shared<FakeAdService>();
  auto slot = std::make_shared<RecordingSlot>();
  auto plugin = std::make_shared<CountingPlugin>();
  MainPage page(ads, slot, plugin);
  EXPECT_FALSE(slot->visible);
  EXPECT_FALSE(slot->HasContent());

  ads->SetBannerAllowed(false);
  EXPECT_FALSE(slot->HasContent()) << "no banner before one is allowed";

  ads->SetBannerAllowed(true);
  ASSERT_TRUE(slot->HasContent());
  // Kept only to compare addresses; the slot still owns the view.
  const platform::IBannerView* banner = slot->banner.get();
  EXPECT_TRUE(slot->visible);

  ads->SetBannerAllowed(false);
  EXPECT_FALSE(slot->visible);
  EXPECT_EQ(slot->banner.get(), banner) << "hiding keeps the view";

  ads->SetBannerAllowed(true);
  EXPECT_TRUE(slot->visible);
  EXPECT_EQ(slot->banner.get(), banner);
  // The same address shows that the slot kept its view, and the count also rules out a second view
  // that was created and dropped.
  EXPECT_EQ(plugin->units.size(), 1u);
}

}  // namespace
}  // namespace cantivale::app
