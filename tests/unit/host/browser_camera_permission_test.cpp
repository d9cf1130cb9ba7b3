#include "host/browser_camera_permission.hpp"

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/testing/fake_script_runtime.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::host {
namespace {

using platform::PermissionStatus;

TEST(BrowserCameraPermissionTest, ReadsThePagesAnswers) {
  struct Case {
    const char* answer;
    PermissionStatus expected;
  };
  const Case cases[] = {
      {"granted", PermissionStatus::Granted},
      {"denied", PermissionStatus::Denied},
      {"prompt", PermissionStatus::Unknown},
  };
  boost::asio::io_context loop;
  auto scripts = std::make_shared<platform::FakeScriptRuntime>();
  BrowserCameraPermission permission(scripts);
  for (const Case& c : cases) {
    scripts->SetResult("cantivale.camera.permission", c.answer);
    scripts->SetResult("cantivale.camera.request", c.answer);
    EXPECT_EQ(platform::RunTask(loop, permission.CheckStatusAsync()), c.expected) << c.answer;
    EXPECT_EQ(platform::RunTask(loop, permission.RequestAsync()), c.expected) << c.answer;
  }
}

TEST(BrowserCameraPermissionTest, ACameraFailureOrNoPageIsAnErrorNotARefusal) {
  boost::asio::io_context loop;
  auto scripts = std::make_shared<platform::FakeScriptRuntime>();
  BrowserCameraPermission permission(scripts);
  scripts->FailWith(platform::FakeScriptRuntime::Failure::ScriptError);
  EXPECT_THROW(platform::RunTask(loop, permission.RequestAsync()), platform::ScriptException);
  scripts->FailWith(platform::FakeScriptRuntime::Failure::NotReady);
  EXPECT_THROW(platform::RunTask(loop, permission.CheckStatusAsync()), platform::ScriptNotReadyException);
}

}  // namespace
}  // namespace cantivale::host
