/*
 * Checks how one text is picked from a batch of scanned codes, and how the scanner page ends a
 * scan: by a code, by cancel, by back or by dismissal. The page tests push the page on a fake
 * navigation stack and let a coroutine wait for its result, then raise events by hand. Nothing
 * runs the loop but RunTask and RunPending, so a check before RunPending sees what the handler did
 * at once, and a check after it sees the scan once the queued work is done.
 */
#include "app/scanner/scanner_page.hpp"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/scanner/first_code.hpp"
#include "app/scanner/scanner_texts.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/fake_navigation_stack.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

using platform::BarcodeResults;
using platform::RunPending;
using platform::RunTask;

TEST(FirstCodeTest, TakesTheFirstNonBlankCodeInTheViewsOrder) {
  struct Case {
    const char* name;
    BarcodeResults results;
    core::Text expected;
  };
  // Each pair is one code with two texts. The second text counts only when the first is empty, and
  // a code whose chosen text is blank is passed over. So {"", "raw"} gives "raw", while {" ",
  // "raw"} chooses " ", is skipped as blank, and the next code wins.
  const Case cases[] = {
      {"no codes", {}, std::nullopt},
      {"blank codes only", {{"", ""}, {" \t", ""}, {"", "\n"}}, std::nullopt},
      {"one code", {{"HITS-1", "HITS-1"}}, "HITS-1"},
      {"several codes", {{"first", "first"}, {"second", "second"}}, "first"},
      {"blank code before a real one", {{"  ", "  "}, {"second", "second"}}, "second"},
      {"empty first text falls back to the second", {{"", "raw"}}, "raw"},
      {"white-space first text is used as it is", {{" ", "raw"}, {"next", "next"}}, "next"},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstCode(c.results), c.expected) << c.name;
}

class ScannerPageTest : public testing::Test {
 protected:
  // Pushes the page as the scanner service does and starts waiting for its result.
  void Show() {
    // The push runs to its end first, so the page is on the stack before its result is awaited.
    RunTask(loop_, navigation_->PushModalAsync(page_, true));
    // The fixture goes in as a parameter, not a capture: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda.
    platform::Spawn(loop_.get_executor(), [](ScannerPageTest* test) -> platform::Task<void> {
      test->result_ = co_await test->page_->Result();
      test->completed_ = true;
    }(this));
  }
  void Detect(BarcodeResults results) { page_->Camera->DetectionFinished.Raise(results); }
  // A scan still waiting holds its page; every scan ends some way.
  void TearDown() override {
    // This also runs for pages that were never shown or have already ended, so cancelling must be
    // harmless in both states.
    page_->OnCancelClicked();
    RunPending(loop_);
  }

  // Declared first because the dispatcher is built on the loop, and members are destroyed in
  // reverse order, so the loop outlives the page and the dispatcher.
  boost::asio::io_context loop_;
  std::shared_ptr<platform::UiDispatcher> dispatcher_ = std::make_shared<platform::UiDispatcher>(loop_);
  std::shared_ptr<platform::FakeNavigationStack> navigation_ = std::make_shared<platform::FakeNavigationStack>();
  std::shared_ptr<ScannerPage> page_ = std::make_shared<ScannerPage>(navigation_, dispatcher_);
  // Starts as a text that is neither a code nor null, so a null result can only come from a scan
  // that ended without a code.
  core::Text result_ = "not completed";
  bool completed_ = false;
};

TEST_F(ScannerPageTest, BuildsTheCameraOffWithTheScannerSettings) {
  // The page is only constructed here, not shown, so the camera must still be off.
  EXPECT_FALSE(page_->Camera->IsCameraOn());
  EXPECT_TRUE(page_->Camera->Options.VibrateOnDetection);
  EXPECT_TRUE(page_->Camera->Options.TapToFocus);
  EXPECT_EQ(page_->Camera->Options.Quality, platform::CaptureQuality::Medium);
  ASSERT_EQ(page_->Buttons.size(), 2u);
  EXPECT_EQ(page_->Buttons[0]->Text(), scanner_texts::TorchOn);
  EXPECT_EQ(page_->Buttons[1]->Text(), scanner_texts::Cancel);
  EXPECT_EQ(page_->Viewfinder.Width, 260);
  EXPECT_EQ(page_->Viewfinder.OutlineColor, scanner_texts::ViewfinderColor);
}

TEST_F(ScannerPageTest, BlankDetectionKeepsScanningAndALaterCodeClosesThePage) {
  Show();
  EXPECT_TRUE(page_->Camera->IsCameraOn());
  // A blank code yields no result, so the page must stay open with scanning unpaused; otherwise
  // the later code would be lost.
  Detect({{" ", ""}});
  RunPending(loop_);
  EXPECT_FALSE(completed_);
  EXPECT_FALSE(page_->Camera->IsScanningPaused());

  Detect({{"HITS-0042", "HITS-0042"}});
  // Scanning pauses inside the handler, before the loop runs, while the result and the pop need
  // RunPending.
  EXPECT_TRUE(page_->Camera->IsScanningPaused());
  RunPending(loop_);
  EXPECT_TRUE(completed_);
  EXPECT_EQ(result_, "HITS-0042");
  EXPECT_FALSE(page_->Camera->IsCameraOn());
  EXPECT_EQ(navigation_->Pops, 1);
  EXPECT_TRUE(navigation_->Modal.empty());
}

TEST_F(ScannerPageTest, TwoQuickDetectionsGiveOneResultAndOnePop) {
  Show();
  Detect({{"first", "first"}});
  // Arrives before the loop has run, when the page is still on the stack; the first code must
  // already be fixed as the result.
  Detect({{"second", "second"}});
  RunPending(loop_);
  EXPECT_EQ(result_, "first");
  EXPECT_EQ(navigation_->Pops, 1);
}

// The host raises detections on the UI thread (events never run beside it);
// the page closes in a turn of its own.
TEST_F(ScannerPageTest, DetectionClosesInALaterTurnOfTheUiThread) {
  Show();
  Detect({{"threaded", "threaded"}});
  EXPECT_FALSE(completed_);
  RunPending(loop_);
  EXPECT_EQ(result_, "threaded");
  EXPECT_EQ(navigation_->Pops, 1);
}

TEST_F(ScannerPageTest, CancelThenALateDetectionStaysCancelled) {
  Show();
  page_->OnCancelClicked();
  // The scan was ended by the cancel although its pop is still queued, so this code must neither
  // replace the null result nor cause a second pop.
  Detect({{"late", "late"}});
  RunPending(loop_);
  EXPECT_EQ(result_, std::nullopt);
  EXPECT_EQ(navigation_->Pops, 1);
}

TEST_F(ScannerPageTest, BackClosesThePageItself) {
  Show();
  navigation_->PressBack();
  RunPending(loop_);
  EXPECT_EQ(result_, std::nullopt);
  EXPECT_EQ(navigation_->Pops, 1);
  EXPECT_TRUE(navigation_->Modal.empty());
}

TEST_F(ScannerPageTest, APageDismissedBySystemEndsTheScanWithoutAPop) {
  Show();
  // The page leaves the stack without its own doing, so it must end the scan and switch the camera
  // off but not pop.
  navigation_->Dismiss();
  Detect({{"late", "late"}});
  RunPending(loop_);
  EXPECT_EQ(result_, std::nullopt);
  EXPECT_FALSE(page_->Camera->IsCameraOn());
  EXPECT_EQ(navigation_->Pops, 0);
}

// The label turns over on each tap; the view's torch lights only where the
// camera has one, and where it has none the label says so instead of
// offering to switch off a light that never came on.
TEST_F(ScannerPageTest, TorchButtonTextTurnsOverOnEachTapAndTellsWhenThereIsNoTorch) {
  for (const bool available : {true, false}) {
    SCOPED_TRACE(available ? "camera with a torch" : "camera without a torch");
    // A page of its own for each pass, so the label and the torch start from the same state.
    auto page = std::make_shared<ScannerPage>(navigation_, dispatcher_);
    page->Camera->SetTorchAvailable(available);
    page->OnTorchClicked();
    EXPECT_EQ(page->Camera->IsTorchOn(), available);
    EXPECT_EQ(page->TorchButton().Text(), available ? scanner_texts::TorchOff : scanner_texts::NoTorch);
    // The second tap brings back the first label in both passes, so NoTorch lasts for one tap
    // only.
    page->OnTorchClicked();
    EXPECT_FALSE(page->Camera->IsTorchOn());
    EXPECT_EQ(page->TorchButton().Text(), scanner_texts::TorchOn);
  }
}

}  // namespace
}  // namespace cantivale::app
