/*
 * Renders the now-playing screen with the answer hidden or revealed, with or without a song, and
 * in preview or service mode, then checks the texts, classes and buttons that result. The fixture
 * turns each callback into a counter. The revealed state comes in as a parameter, so clicking
 * Reveal or Hide counts a call but the test itself has to render again to see the other state.
 */
#include "ui/card/now_playing_screen.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

core::Song SongOf(std::optional<int> year) { return core::Song{{}, "Mira Vale", "Paper Lanterns", year, {}}; }

class NowPlayingScreenTest : public testing::Test {
 protected:
  // Starts from the default status and changes just Revealed, so the tests do not depend on the
  // other playback values. The service name stays Deezer in preview mode too, which lets a test
  // prove that the caption leaves it out.
  void RenderScreen(bool revealed, std::optional<core::Song> song, bool preview) {
    PlaybackStatus status = PlaybackStatus::Default;
    status.Revealed = revealed;
    r.Render<NowPlayingScreen>({.Status = status,
                                .Song = std::move(song),
                                .ServiceName = "Deezer",
                                .OnReveal = platform::TestCallback<>([this] { ++reveals; }),
                                .OnReport = platform::TestCallback<>([this] { ++reports; }),
                                .OnNextCard = platform::TestCallback<>([this] { ++nexts; }),
                                .IsPreview = preview,
                                .OnOpenInService = platform::TestCallback<>([this] { ++opens; })});
  }
  // The report button is recognised by its exact text, so the result follows ReportLabel if the
  // wording changes.
  bool HasReport() {
    for (auto& button : r.FindAll("button")) {
      if (button.TextContent() == NowPlayingScreen::ReportLabel) return true;
    }
    return false;
  }

  platform::TestRenderer r;
  int reveals = 0, reports = 0, nexts = 0, opens = 0;
};

TEST_F(NowPlayingScreenTest, EveryButtonHasANameOfItsOwn) {
  RenderScreen(true, SongOf(1999), false);
  std::set<std::string> names;
  for (auto& button : r.FindAll("button")) {
    auto labels = button.FindAll(".kit-button-label");
    // The name is the aria-label if there is one, else the text of the label element, else empty.
    // Two buttons with neither would both yield an empty name, and the second insert would fail
    // the test.
    std::string name = button.GetAttribute("aria-label").value_or(labels.empty() ? "" : labels[0].TextContent());
    EXPECT_TRUE(names.insert(name).second) << "two buttons named " << name;
  }
  EXPECT_TRUE(names.contains("Next card"));
  r.Click(r.Find("button[aria-label=\"Close and scan another card\"]"));
  EXPECT_EQ(nexts, 1);
}

TEST_F(NowPlayingScreenTest, HiddenAnswerSpinsAndOffersNoReport) {
  RenderScreen(false, SongOf(1999), false);
  // A song is passed in, so the empty answer area comes from the hidden state and not from missing
  // data.
  EXPECT_TRUE(r.FindAll(".card-answer").empty());
  EXPECT_NE(r.Find(".gradient-spinner").GetAttribute("class")->find("gradient-spinner--animated"), std::string::npos);
  EXPECT_FALSE(HasReport());
  EXPECT_EQ(r.Find(".card-actions button").TextContent(), "Reveal");
}

TEST_F(NowPlayingScreenTest, RevealedAnswerShowsYearTitleArtistAndTheReportButton) {
  RenderScreen(true, SongOf(1999), false);
  EXPECT_EQ(r.Find(".card-answer-year").TextContent(), "1999");
  EXPECT_EQ(r.Find(".card-answer-title").TextContent(), "Paper Lanterns");
  EXPECT_EQ(r.Find(".card-answer-artist").TextContent(), "Mira Vale");
  // The whole attribute is compared here, so any extra class, such as the animated one of the
  // hidden state, fails the test.
  EXPECT_EQ(r.Find(".gradient-spinner").GetAttribute("class"), "gradient-spinner");
  EXPECT_EQ(r.Find(".card-actions button").TextContent(), "Hide");
  ASSERT_TRUE(HasReport());

  // A song without a year still shows its answer; the year alone is replaced by the placeholder.
  RenderScreen(true, SongOf(std::nullopt), false);
  EXPECT_EQ(r.Find(".card-answer-year").TextContent(), NowPlayingScreen::YearPlaceholder);

  RenderScreen(true, std::nullopt, false);
  EXPECT_TRUE(r.FindAll(".card-answer").empty()) << "a revealed status without a song shows an empty answer area";
}

TEST_F(NowPlayingScreenTest, PreviewAndServiceModesLabelTheOpenAgainButtonAndCaption) {
  RenderScreen(false, SongOf(1999), true);
  auto open_again = r.Find("button.card-open-again");
  EXPECT_EQ(open_again.Find(".kit-button-start-icon").TextContent(), "replay");
  EXPECT_EQ(open_again.Find(".kit-button-label").TextContent(), "Play the preview again");
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent().find("Deezer"), std::string::npos);

  RenderScreen(false, SongOf(1999), false);
  // The button is looked up again because the element found above belongs to the earlier render.
  open_again = r.Find("button.card-open-again");
  EXPECT_EQ(open_again.Find(".kit-button-start-icon").TextContent(), "open_in_new");
  EXPECT_EQ(open_again.Find(".kit-button-label").TextContent(), "Open again in Deezer");
  EXPECT_EQ(r.Find("p.kit-text-caption").TextContent(), "Playing in Deezer");
}

TEST_F(NowPlayingScreenTest, EveryButtonRaisesItsCallback) {
  RenderScreen(true, SongOf(1999), false);
  // The close button in the header and the second action button raise the same callback, hence 2
  // in nexts. The first action button toggles the answer and accounts for the single count in
  // reveals.
  r.Click(r.Find("header button"));
  r.Click(r.Find("button.card-open-again"));
  for (auto& button : r.FindAll("button")) {
    if (button.TextContent() == NowPlayingScreen::ReportLabel) r.Click(button);
  }
  r.Click(r.FindAll(".card-actions button")[0]);
  r.Click(r.FindAll(".card-actions button")[1]);
  EXPECT_EQ(nexts, 2);
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(reveals, 1);
}

}  // namespace
}  // namespace cantivale::ui
