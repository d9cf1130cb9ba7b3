/*
 * Checks the scan prompt in its two layouts: a compact one with a large scan button, and one with
 * an illustration that is tapped to scan and a torch button. The fixture counts scans and service
 * changes and records each torch value the screen asks for. The torch state is a parameter, so the
 * screen requests a change and shows it once it is rendered with the new value.
 */
#include "ui/card/scan_prompt_screen.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

TEST(ScanPromptScreen, CaptionCountsCardsWithTheRightNoun) {
  // Just 1 takes the singular; zero uses the plural like 2.
  EXPECT_EQ(ScanPromptScreen::Caption(0), "Played so far: 0 cards");
  EXPECT_EQ(ScanPromptScreen::Caption(1), "Played so far: 1 card");
  EXPECT_EQ(ScanPromptScreen::Caption(2), "Played so far: 2 cards");
}

class ScanPromptScreenTest : public testing::Test {
 protected:
  void RenderPrompt(bool illustration, bool torch_on) {
    r.Render<ScanPromptScreen>(
        {.Service = core::MusicService{"deezer", "Deezer"},
         .ScanCount = 1,
         .ShowIllustration = illustration,
         .TorchOn = torch_on,
         .OnTorchChanged = platform::TestCallback<bool>([this](bool on) { torch.push_back(on); }),
         .OnScan = platform::TestCallback<>([this] { ++scans; }),
         .OnChangeService = platform::TestCallback<>([this] { ++changes; })});
  }

  platform::TestRenderer r;
  int scans = 0;
  int changes = 0;
  // Requested torch states in click order, so a test can check the values as well as their number.
  std::vector<bool> torch;
};

TEST_F(ScanPromptScreenTest, CompactLayoutHasTheBigScanButtonOnly) {
  RenderPrompt(false, false);
  EXPECT_TRUE(r.FindAll(".qr-illustration").empty());
  EXPECT_TRUE(r.FindAll("button.card-scan-tap").empty());
  EXPECT_TRUE(r.FindAll("button[aria-label=Torch]").empty());
  EXPECT_EQ(r.Find("p").TextContent(), "Played so far: 1 card");
  r.Click(r.Find("button.kit-button-filled"));
  EXPECT_EQ(scans, 1);
  r.Click(r.Find("button.card-scan-service"));
  EXPECT_EQ(changes, 1);
  EXPECT_NE(r.Find("button.card-scan-service").TextContent().find("Deezer"), std::string::npos);
  EXPECT_EQ(r.Find("button.card-scan-service").GetAttribute("aria-label"), "Deezer: change music service");
}

TEST_F(ScanPromptScreenTest, IllustrationLayoutTapsTheCodeAndTogglesTheTorchThroughThePage) {
  RenderPrompt(true, false);
  EXPECT_TRUE(r.FindAll("button.kit-button-filled").empty());
  EXPECT_FALSE(r.FindAll(".qr-illustration").empty());
  r.Click(r.Find("button.card-scan-tap"));
  EXPECT_EQ(scans, 1);

  r.Click(r.Find("button[aria-label=Torch]"));
  // The callback merely records the request, so the test plays the page and renders with the torch
  // on. The first click, made while it was off, asked for true; the next one asks for false.
  RenderPrompt(true, true);
  EXPECT_EQ(r.Find("button[aria-label=Torch]").TextContent(), "flashlight_on");
  r.Click(r.Find("button[aria-label=Torch]"));
  EXPECT_EQ(torch, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace cantivale::ui
