/*
 * Tests a scan from the permission check to its result, with fakes for the permission, the
 * navigation stack and the app's information. StartScan runs the service's coroutine until it can
 * go no further: either a refusal has already filled result_, or a scanner page is open. In the
 * second case the test acts on that page and runs the loop again, and only then is there a result
 * to check.
 */
#include "app/scanner/barcode_scanner_service.hpp"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/scanner/scanner_page.hpp"
#include "app/scanner/scanner_texts.hpp"
#include "core/errors.hpp"
#include "platform/async/spawn.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_camera_permission.hpp"
#include "platform/testing/fake_navigation_stack.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

using platform::PermissionStatus;
using platform::RunPending;

class BarcodeScannerServiceTest : public testing::Test {
 protected:
  // Starts a scan and runs it until it waits for the scanner page.
  void StartScan() {
    // The fixture goes in as a parameter, not a capture, because the lambda object is gone by the
    // time the coroutine resumes.
    platform::Spawn(loop_.get_executor(), [](BarcodeScannerServiceTest* test) -> platform::Task<void> {
      test->result_ = co_await test->service_.ScanAsync();
    }(this));
    RunPending(loop_);
  }
  // Null when no modal page is open or the top one is of another type.
  std::shared_ptr<ScannerPage> ShownPage() const {
    return navigation_->Modal.empty() ? nullptr : std::dynamic_pointer_cast<ScannerPage>(navigation_->Modal.back());
  }

  boost::asio::io_context loop_;
  std::shared_ptr<platform::FakeCameraPermission> permission_ = std::make_shared<platform::FakeCameraPermission>();
  std::shared_ptr<platform::FakeNavigationStack> navigation_ = std::make_shared<platform::FakeNavigationStack>();
  std::shared_ptr<platform::FakeAppInfo> app_info_ = std::make_shared<platform::FakeAppInfo>();
  BarcodeScannerService service_{
      {permission_, navigation_, std::make_shared<platform::UiDispatcher>(loop_), app_info_}};
  std::optional<ScanResult> result_;
};

TEST_F(BarcodeScannerServiceTest, GrantedAtFirstCheckScansWithoutARequest) {
  StartScan();
  EXPECT_EQ(permission_->Requests, 0);
  ASSERT_NE(ShownPage(), nullptr);
  // Stands in for the camera finding a code; the scan resumes and closes the page once the loop
  // runs.
  ShownPage()->Camera->DetectionFinished.Raise({{"HITS-7", "HITS-7"}});
  RunPending(loop_);
  EXPECT_EQ(result_, (ScanResult{ScanOutcome::Scanned, "HITS-7"}));
  EXPECT_TRUE(navigation_->Modal.empty());
}

TEST_F(BarcodeScannerServiceTest, ClosingWithoutACodeIsCancelled) {
  StartScan();
  ShownPage()->OnCancelClicked();
  RunPending(loop_);
  EXPECT_EQ(result_, (ScanResult{ScanOutcome::Cancelled, std::nullopt}));
}

TEST_F(BarcodeScannerServiceTest, AnythingButGrantedAfterTheRequestIsPermissionDenied) {
  for (PermissionStatus after : {PermissionStatus::Unknown, PermissionStatus::Denied, PermissionStatus::Disabled,
                                 PermissionStatus::Restricted, PermissionStatus::Limited}) {
    // Limited access also leads to a request, and does not count as granted afterwards either. The
    // status and result are reset each time round, while Requests adds up to 5, one for each
    // status tried.
    permission_->Status = PermissionStatus::Limited;
    permission_->StatusAfterRequest = after;
    result_.reset();
    StartScan();
    EXPECT_EQ(result_, (ScanResult{ScanOutcome::PermissionDenied, std::nullopt})) << static_cast<int>(after);
  }
  EXPECT_EQ(permission_->Requests, 5);
  EXPECT_EQ(navigation_->Pushes, 0);
}

TEST_F(BarcodeScannerServiceTest, PermissionGrantedOnRequestShowsTheScanner) {
  permission_->Status = PermissionStatus::Unknown;
  permission_->StatusAfterRequest = PermissionStatus::Granted;
  StartScan();
  EXPECT_EQ(permission_->Requests, 1);
  ASSERT_NE(ShownPage(), nullptr);
  // Closing the page lets the waiting scan finish before the fixture is destroyed.
  ShownPage()->OnCancelClicked();
  RunPending(loop_);
}

TEST_F(BarcodeScannerServiceTest, NoCurrentPageIsAnInvalidOperation) {
  navigation_->MainPage = nullptr;
  try {
    platform::RunTask(loop_, service_.ScanAsync());
    // Reached only if the scan returns normally; the error has to come out of RunTask to be caught
    // below.
    FAIL() << "expected the no-page error";
  } catch (const core::InvalidOperationException& error) {
    EXPECT_EQ(error.what(), scanner_texts::NoPage);
  }
  EXPECT_EQ(navigation_->Pushes, 0);
}

TEST_F(BarcodeScannerServiceTest, OpenAppSettingsOpensTheAppsSettingsPage) {
  service_.OpenAppSettings();
  EXPECT_EQ(app_info_->SettingsUiRequests, 1);
}

}  // namespace
}  // namespace cantivale::app
