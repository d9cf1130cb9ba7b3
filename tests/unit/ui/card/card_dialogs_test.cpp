/*
 * Renders the service dialogs through a test renderer, finds elements by CSS selector and checks
 * their texts, the number of buttons and the callbacks that clicks raise. The switch-service tests
 * share a fixture whose counters add up over the renders of one test. The choice dialog test
 * instead logs one letter per callback into a string, so the order of the calls is checked along
 * with their number.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "ui/card/choice_dialog.hpp"
#include "ui/card/switch_service_dialog.hpp"

namespace cantivale::ui {
namespace {

class SwitchServiceDialogTest : public testing::Test {
 protected:
  // Deezer is fixed as the current service, so a test varies just the open state and the service
  // the link leads to. std::nullopt means that no other service can be offered.
  void RenderDialog(bool open, std::optional<core::MusicService> link_service) {
    r.Render<SwitchServiceDialog>({.Open = open,
                                   .CurrentService = core::MusicService{"deezer", "Deezer"},
                                   .LinkService = link_service,
                                   .OnSwitch = platform::TestCallback<>([this] { ++switches; }),
                                   .OnSkip = platform::TestCallback<>([this] { ++skips; })});
  }

  platform::TestRenderer r;
  int switches = 0;
  int skips = 0;
};

TEST_F(SwitchServiceDialogTest, OffersTheOtherServiceThatHasTheSong) {
  RenderDialog(true, core::MusicService{"spotify", "Spotify"});
  EXPECT_FALSE(r.FindAll(".card-dialog-head .service-badge-logo-box").empty());
  EXPECT_EQ(r.Find("h2").TextContent(), "Not available on Deezer");
  auto buttons = r.FindAll("div.modal-panel button");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].TextContent(), "Play on Spotify");
  r.Click(buttons[0]);
  EXPECT_EQ(switches, 1);
}

TEST_F(SwitchServiceDialogTest, WithoutAnotherServiceOnlyExplainsAndSkips) {
  RenderDialog(true, std::nullopt);
  EXPECT_TRUE(r.FindAll(".card-dialog-head").empty());
  auto buttons = r.FindAll("div.modal-panel button");
  ASSERT_EQ(buttons.size(), 1u);
  r.Click(buttons[0]);
  // Open is a parameter and the skip callback just counts, so the dialog is still rendered after
  // the button click and its backdrop can be clicked too. Both clicks land in skips, which makes
  // 2.
  r.Click(r.Find("div.modal-backdrop"));
  EXPECT_EQ(skips, 2) << "the backdrop skips like the last button";
  EXPECT_EQ(switches, 0);

  // A closed dialog must leave no markup at all, not a hidden panel.
  RenderDialog(false, std::nullopt);
  EXPECT_EQ(r.Markup(), "");
}

TEST(ChoiceDialog, NamesTheServiceAndRaisesOneCallbackPerButtonBackdropSkips) {
  platform::TestRenderer r;
  std::string calls;
  r.Render<ChoiceDialog>({.Open = true,
                          .ServiceName = "Spotify",
                          .OnRequest = platform::TestCallback<>([&] { calls += "R"; }),
                          .OnUsePreview = platform::TestCallback<>([&] { calls += "P"; }),
                          .OnSkip = platform::TestCallback<>([&] { calls += "S"; })});
  EXPECT_EQ(r.Find("div.modal-panel").GetAttribute("aria-label"), ChoiceDialog::Title);
  EXPECT_EQ(r.Find("h2").TextContent(), ChoiceDialog::Title);
  auto paragraphs = r.FindAll("div.modal-panel p");
  ASSERT_EQ(paragraphs.size(), 3u);
  EXPECT_NE(paragraphs[0].TextContent().find("Spotify"), std::string::npos);
  EXPECT_NE(paragraphs[1].TextContent().find("Spotify"), std::string::npos);
  // The button list is fetched anew for each click, so no element found before an earlier click is
  // reused. The three buttons append R, P and S, and the backdrop below adds the second S.
  for (std::size_t i = 0; i < 3; ++i) r.Click(r.FindAll("div.modal-panel button")[i]);
  r.Click(r.Find("div.modal-backdrop"));
  EXPECT_EQ(calls, "RPSS");
}

}  // namespace
}  // namespace cantivale::ui
