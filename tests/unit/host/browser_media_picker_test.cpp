#include "host/browser_media_picker.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/json/parse.hpp>

#include "platform/native/file_system.hpp"
#include "platform/testing/fake_script_runtime.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::host {
namespace {

using Failure = platform::FakeScriptRuntime::Failure;

// The first 14 bytes of a JPEG; its last group is padded with one "=".
constexpr const char* kJpegBase64 = "/9j/4AAQSkZJRgABAQA=";

class BrowserMediaPickerTest : public testing::Test {
 protected:
  ~BrowserMediaPickerTest() override { std::filesystem::remove_all(folder); }

  std::vector<platform::MediaFile> Pick() { return platform::RunTask(loop, picker.PickPhotosAsync(options)); }
  void Answer(std::string_view json) { scripts->SetResult("cantivale.pickPhoto", boost::json::parse(json)); }

  boost::asio::io_context loop;
  std::shared_ptr<platform::FakeScriptRuntime> scripts = std::make_shared<platform::FakeScriptRuntime>();
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("cantivale-picked-" + std::to_string(::getpid()));
  BrowserMediaPicker picker{scripts, folder};
  platform::MediaPickerOptions options{"Photo", 1, 512, 384, 80, true, false};
};

TEST_F(BrowserMediaPickerTest, AsksThePageWithTheOptionsAndStoresTheJpegUnderANewGuid) {
  Answer(std::string(R"({"status":"picked","jpeg":")") + kJpegBase64 + R"("})");
  const auto first = Pick();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(scripts->Calls().at(0).Arguments.at(0).at("maxWidth"), 512);
  EXPECT_EQ(scripts->Calls().at(0).Arguments.at(0).at("maxHeight"), 384);
  EXPECT_EQ(scripts->Calls().at(0).Arguments.at(0).at("quality"), 80);
  EXPECT_EQ(scripts->Calls().at(0).Arguments.at(0).at("capture"), false);
  EXPECT_EQ(first[0].FullPath.parent_path(), folder);
  EXPECT_EQ(first[0].FullPath.filename(), first[0].FileName);
  EXPECT_EQ(first[0].FileName.size(), 36u + 4u) << first[0].FileName;
  EXPECT_TRUE(first[0].FileName.ends_with(".jpg"));
  EXPECT_TRUE(platform::ReadAllBytes(first[0].FullPath).starts_with("\xFF\xD8\xFF\xE0"));

  const auto second = Pick();
  EXPECT_NE(second[0].FileName, first[0].FileName);
  EXPECT_EQ(platform::ListRegularFiles(folder).size(), 1u) << "only the latest pick is kept";
}

TEST_F(BrowserMediaPickerTest, FilesOfAnEarlierRunAreRemovedWhenThePickerIsMade) {
  Answer(std::string(R"({"status":"picked","jpeg":")") + kJpegBase64 + R"("})");
  const auto left = Pick();
  BrowserMediaPicker next_run{scripts, folder};
  EXPECT_FALSE(std::filesystem::exists(left[0].FullPath));
}

TEST_F(BrowserMediaPickerTest, CancelRefusalAndLostPageAreTheirOwnErrorsAndStoreNothing) {
  Answer(R"({"status":"cancelled"})");
  EXPECT_THROW(Pick(), platform::OperationCanceledException);
  Answer(R"({"status":"refused","reason":"The photo picker opens only right after a tap."})");
  EXPECT_THROW(Pick(), platform::MediaPermissionException);
  scripts->FailWith(Failure::NotReady);
  EXPECT_THROW(Pick(), platform::OperationCanceledException);
  EXPECT_TRUE(platform::ListRegularFiles(folder).empty());
}

TEST_F(BrowserMediaPickerTest, AReplyThatIsNoJpegIsRefused) {
  for (const char* reply : {R"({"status":"picked","jpeg":"PHN2Zz4="})", R"({"status":"picked","jpeg":"!!"})",
                            R"({"status":"picked"})", R"({"status":"done"})", R"(null)"}) {
    Answer(reply);
    EXPECT_THROW(Pick(), platform::ScriptException) << reply;
  }
  EXPECT_TRUE(platform::ListRegularFiles(folder).empty());
}

TEST_F(BrowserMediaPickerTest, CaptureNeedsAPageThatReportedACamera) {
  EXPECT_FALSE(picker.IsCaptureSupported());
  EXPECT_THROW(platform::RunTask(loop, picker.CapturePhotoAsync(options)), platform::FeatureNotSupportedException);
  EXPECT_TRUE(scripts->Calls().empty());

  picker.SetCaptureSupported(true);
  Answer(std::string(R"({"status":"picked","jpeg":")") + kJpegBase64 + R"("})");
  EXPECT_TRUE(platform::RunTask(loop, picker.CapturePhotoAsync(options)).has_value());
  EXPECT_EQ(scripts->Calls().at(0).Arguments.at(0).at("capture"), true);
}

}  // namespace
}  // namespace cantivale::host
