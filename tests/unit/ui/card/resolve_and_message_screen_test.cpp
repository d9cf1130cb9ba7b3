/*
 * Checks the progress screen, which marks three steps as done, current or still to come, and the
 * message screen, which shows a text with two actions. Each test builds its own renderer, and the
 * step test builds one per case, so no output carries over. Parameters left out of a render take
 * their defaults, which some tests rely on, such as the default message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"
#include "ui/card/message_screen.hpp"
#include "ui/card/resolve_progress_screen.hpp"

namespace cantivale::ui {
namespace {

TEST(ResolveProgressScreen, StepsBeforeTheCurrentAreDoneWithChecks) {
  struct Case {
    ResolveStep step;
    std::vector<std::string> classes;  // per item: "done", "current" or "" (no class)
  };
  // Items before the current step are done and those after it have no class. For Waiting, item 0
  // is done, item 1 is current and item 2 is plain.
  const Case cases[] = {
      {ResolveStep::Requesting, {"current", "", ""}},
      {ResolveStep::Waiting, {"done", "current", ""}},
      {ResolveStep::Opening, {"done", "done", "current"}},
  };
  for (const Case& c : cases) {
    platform::TestRenderer r;
    r.Render<ResolveProgressScreen>({.Step = c.step, .ServiceName = "Spotify"});
    auto items = r.FindAll("ol.card-steps li");
    ASSERT_EQ(items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      // Packs step and item into one number for the failure output: a step of value 1 with item 2
      // reads 12.
      SCOPED_TRACE(static_cast<int>(c.step) * 10 + static_cast<int>(i));
      const std::string& expected = c.classes[i];
      // A missing class attribute counts as an empty one, so an item still to come may be rendered
      // either way.
      EXPECT_EQ(items[i].GetAttribute("class").value_or(""), expected.empty() ? "" : "card-step--" + expected);
      EXPECT_EQ(items[i].FindAll(".card-step-marker .material-symbols-outlined").size(),
                expected == "done" ? 1u : 0u);
    }
    EXPECT_EQ(items[2].Find(".card-step-label").TextContent(), "Opening in Spotify");
  }
}

TEST(ResolveProgressScreen, APreviewStartsInsteadOfOpeningInAService) {
  platform::TestRenderer r;
  // A service name is given although the preview label must not use it, which shows that IsPreview
  // decides the wording.
  r.Render<ResolveProgressScreen>({.ServiceName = "Preview in app", .IsPreview = true});
  EXPECT_EQ(r.FindAll(".card-step-label")[2].TextContent(), "Starting the preview");
}

TEST(ResolveProgressScreen, EmptyServiceNameLeavesTheLeadInAloneAndCancelReports) {
  platform::TestRenderer r;
  int cancelled = 0;
  r.Render<ResolveProgressScreen>({.OnCancel = platform::TestCallback<>([&] { ++cancelled; })});
  // With no service name the label keeps its lead-in, including the trailing space.
  EXPECT_EQ(r.FindAll(".card-step-label")[2].TextContent(), "Opening in ");
  r.Click(r.Find("button"));
  EXPECT_EQ(cancelled, 1);
}

TEST(MessageScreen, ShowsTheMessageOrTheDefaultAndOffersNextCardThenRetry) {
  platform::TestRenderer r;
  int next = 0;
  int retry = 0;
  const auto on_next = platform::TestCallback<>([&] { ++next; });
  const auto on_retry = platform::TestCallback<>([&] { ++retry; });
  r.Render<MessageScreen>({.OnScanNext = on_next, .OnRetry = on_retry});
  EXPECT_EQ(r.Find("p").TextContent(), MessageScreen::DefaultMessage);

  r.Render<MessageScreen>({.Message = "Unknown card <b>", .OnScanNext = on_next, .OnRetry = on_retry});
  // The text comes back with its angle brackets, so the message is shown as characters and not
  // read as markup.
  EXPECT_EQ(r.Find("p").TextContent(), "Unknown card <b>");
  auto buttons = r.FindAll(".card-actions button");
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_NE(buttons[0].GetAttribute("class")->find("kit-button-primary"), std::string::npos);
  EXPECT_NE(buttons[1].GetAttribute("class")->find("kit-button-secondary"), std::string::npos);
  r.Click(buttons[0]);
  // The second button is fetched after the first click instead of being taken from the earlier
  // list.
  r.Click(r.FindAll(".card-actions button")[1]);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(retry, 1);
}

}  // namespace
}  // namespace cantivale::ui
