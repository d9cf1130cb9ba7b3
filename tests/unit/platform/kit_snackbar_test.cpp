/*
 * Exercises the snackbar queue alone and then through a rendered page. The service test calls the
 * queue directly and counts notifications. The host tests click a button whose handler adds a
 * message to the service, then read the markup for what SnackbarHost shows. The page passes the
 * host no parameters, so the service in the renderer's container is what joins them, and
 * AddUiComponents has to run before the first Render.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/async/task.hpp"
#include "platform/kit/snackbar_host.hpp"
#include "platform/kit/snackbar_service.hpp"
#include "platform/kit/ui_service_extensions.hpp"
#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::platform::kit {
namespace {

// A page that reports through the snackbar, as the app's pages do.
struct PageWithSnackbarParameters {
  std::string Message = {};
  kit::Severity Severity = kit::Severity::Info;

  bool operator==(const PageWithSnackbarParameters&) const = default;
};

class PageWithSnackbar : public ComponentOf<PageWithSnackbarParameters> {
 protected:
  void OnInitialized() override { snackbar_ = Services().GetRequiredService<SnackbarService>(); }
  void Render(RenderBuilder& b) override {
    b.Component<SnackbarHost>();
    b.OpenElement("button");
    b.Attribute("class", "report");
    b.OnClick([](PageWithSnackbar& self) { self.snackbar_->Add(self.Message, self.Severity); });
    b.CloseElement();
  }

 private:
  std::shared_ptr<SnackbarService> snackbar_;
};

TEST(KitSnackbarService, KeepsTheNewestMessagesAndNotifiesListeners) {
  SnackbarService service;
  int changes = 0;
  const auto subscription = service.Subscribe([&] { ++changes; });
  // Messages 0 to 6 go in and "message 2" ends up at the front, so 2 to 6 remain: the cap is five
  // and the oldest go first. An add that pushes one out still counts as one change, hence 7
  // notifications and not 9.
  for (int i = 0; i < 7; ++i) service.Add("message " + std::to_string(i), Severity::Info);
  ASSERT_EQ(service.Messages().size(), SnackbarService::MaxDisplayed);
  EXPECT_EQ(service.Messages().front().Text, "message 2");
  EXPECT_EQ(changes, 7);

  service.Remove(service.Messages().front().Id);
  service.Remove(999);  // unknown: no change
  EXPECT_EQ(changes, 8);
  service.Unsubscribe(subscription);
  service.Add("unheard");
  EXPECT_EQ(changes, 8);
}

TEST(KitSnackbarHost, ShowsAddedMessagesWithTheirSeverityUntilClosed) {
  TestRenderer r;
  UiServiceExtensions::AddUiComponents(r.Services());
  r.Render<PageWithSnackbar>({.Message = "Could not open <the> song", .Severity = Severity::Warning});
  EXPECT_TRUE(r.FindAll(".kit-snackbar").empty());

  r.Click(r.Find("button.report"));
  // The first message has to outlive this second Render, which works because the service holds the
  // queue, not the page.
  r.Render<PageWithSnackbar>({.Message = "Thanks for the report", .Severity = Severity::Info});
  r.Click(r.Find("button.report"));

  auto shown = r.FindAll(".kit-snackbar-host .kit-snackbar");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].GetAttribute("class"), "kit-snackbar kit-snackbar-warning");
  EXPECT_EQ(shown[0].GetAttribute("role"), "alert");
  EXPECT_EQ(shown[0].Find(".kit-snackbar-text").TextContent(), "Could not open <the> song");
  EXPECT_EQ(shown[1].GetAttribute("role"), "status");
  // TextContent gives the text as read, so the escaping of the angle brackets can be checked only
  // in the raw markup.
  EXPECT_NE(r.Markup().find("Could not open &lt;the&gt; song"), std::string::npos);

  r.Click(shown[0].Find("button[aria-label=Close]"));
  shown = r.FindAll(".kit-snackbar");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Find(".kit-snackbar-text").TextContent(), "Thanks for the report");
}

TEST(KitSnackbarHost, HidesEachMessageAfterTheVisibleDurationOnTheClock) {
  TestRenderer r;
  UiServiceExtensions::AddUiComponents(r.Services());
  r.Render<PageWithSnackbar>({.Message = "Skipped a song"});
  r.Click(r.Find("button.report"));
  ASSERT_EQ(r.FindAll(".kit-snackbar").size(), 1u);

  // The duration is read from a default-constructed service, so the test follows a changed
  // default. One millisecond short the message must still show, and the next millisecond must
  // remove it. RunUntilIdle lets work woken by the clock finish before the markup is read.
  r.Clock().Advance(SnackbarService().VisibleDuration - std::chrono::milliseconds(1));
  r.RunUntilIdle();
  EXPECT_EQ(r.FindAll(".kit-snackbar").size(), 1u);
  r.Clock().Advance(std::chrono::milliseconds(1));
  r.RunUntilIdle();
  EXPECT_TRUE(r.FindAll(".kit-snackbar").empty());
}

}  // namespace
}  // namespace cantivale::platform::kit
