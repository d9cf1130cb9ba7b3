/*
 * Renders the overlay through a shared fixture and checks its markup and how clicks travel through
 * it. The fixture counts two things separately: dismissals reported by the overlay and clicks on a
 * button inside its content. Comparing the two counters shows whether a click in the panel leaked
 * out to the backdrop.
 */
#include "ui/modal_overlay.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/render_builder.hpp"
#include "platform/testing/test_callback.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

class ModalOverlayTest : public testing::Test {
 protected:
  // The content fragment captures nothing; the click counter reaches it as the fragment's second
  // argument, and the button's handler then holds its own shared pointer to it. The test and the
  // handler therefore see the same int.
  void RenderOverlay(bool open) {
    r.Render<ModalOverlay>({.Open = open,
                            .Label = "Leave the game?",
                            .OnDismiss = platform::TestCallback<>([this] { ++dismissed; }),
                            .ChildContent = platform::RenderFragment(
                                [](platform::RenderBuilder& b, const std::shared_ptr<int>& keep_clicks) {
                                  b.OpenElement("button");
                                  b.Attribute("class", "keep-playing");
                                  b.OnClick(platform::TestCallback<>([keep_clicks] { ++*keep_clicks; }));
                                  b.Text("Keep playing");
                                  b.CloseElement();
                                },
                                kept)});
  }

  platform::TestRenderer r;
  int dismissed = 0;
  std::shared_ptr<int> kept = std::make_shared<int>(0);
};

TEST_F(ModalOverlayTest, ClosedOverlayRendersNothing) {
  RenderOverlay(false);
  EXPECT_EQ(r.Markup(), "");
}

TEST_F(ModalOverlayTest, OpenOverlayIsALabelledDialogHoldingItsContent) {
  RenderOverlay(true);
  auto panel = r.Find("div.modal-backdrop div.modal-panel");
  EXPECT_EQ(panel.GetAttribute("role"), "dialog");
  EXPECT_EQ(panel.GetAttribute("aria-label"), "Leave the game?");
  EXPECT_EQ(panel.Find("button.keep-playing").TextContent(), "Keep playing");
}

TEST_F(ModalOverlayTest, BackdropClickDismissesButClicksInThePanelDoNot) {
  RenderOverlay(true);
  r.Click(r.Find("button.keep-playing"));
  // The button's own handler ran, yet the dismiss count is still 0, so the click did not carry on
  // to the backdrop.
  EXPECT_EQ(*kept, 1);
  EXPECT_EQ(dismissed, 0);
  // A click on the panel itself stops there and reaches no handler at all.
  EXPECT_THROW(r.Click(r.Find("div.modal-panel")), std::logic_error);
  EXPECT_EQ(dismissed, 0);

  // Escape in the shell clicks the dismiss element.
  r.Click(r.Find("[data-dismiss]"));
  // Still one dismissal after three clicks, because the two inside the panel added nothing.
  EXPECT_EQ(dismissed, 1);
  EXPECT_TRUE(r.FindAll("div.modal-panel").size() == 1u) << "the caller owns Open; the overlay stays";
}

TEST_F(ModalOverlayTest, AbsentLabelLeavesNoAccessibleLabel) {
  // Label is left unset here, and the attribute has to be absent altogether rather than present
  // and empty.
  r.Render<ModalOverlay>({.Open = true});
  EXPECT_FALSE(r.Find("div.modal-panel").HasAttribute("aria-label"));
}

}  // namespace
}  // namespace cantivale::ui
