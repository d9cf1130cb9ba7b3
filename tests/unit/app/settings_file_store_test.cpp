#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "platform/native/preferences.hpp"
#include "platform/native/secure_storage.hpp"

namespace cantivale::platform {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("cantivale-store-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteRaw(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
  }

  static mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
  }

  fs::path folder_;
};

TEST_F(FileStoreTest, PreferencesSurviveANewInstance) {
  fs::path file = folder_ / "data" / "preferences.json";
  {
    FilePreferences preferences(file);
    preferences.Set("selected_service", "deezer");
    preferences.Set("installation_id", "abc");
    preferences.Remove("installation_id");
  }
  FilePreferences reopened(file);
  EXPECT_EQ(reopened.Get("selected_service"), "deezer");
  EXPECT_FALSE(reopened.ContainsKey("installation_id"));
  EXPECT_EQ(reopened.Get("installation_id"), std::nullopt);
}

TEST_F(FileStoreTest, WritesLeaveOnlyTheTargetFileBehind) {
  FilePreferences preferences(folder_ / "preferences.json");
  for (int i = 0; i < 5; ++i) preferences.Set("k" + std::to_string(i), "v");

  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "preferences.json");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(FileStoreTest, UnreadableContentCountsAsEmpty) {
  const std::string contents[] = {"{not json", "[\"a\"]", "", "null"};
  for (const auto& content : contents) {
    WriteRaw(folder_ / "preferences.json", content);
    FilePreferences preferences(folder_ / "preferences.json");
    EXPECT_FALSE(preferences.ContainsKey("a")) << content;
    preferences.Set("a", "1");
    EXPECT_EQ(FilePreferences(folder_ / "preferences.json").Get("a"), "1") << content;
  }
}

TEST_F(FileStoreTest, MembersThatAreNotTextsAreSkipped) {
  WriteRaw(folder_ / "preferences.json", R"({"text":"yes","number":5,"object":{}})");
  FilePreferences preferences(folder_ / "preferences.json");
  EXPECT_EQ(preferences.Get("text"), "yes");
  EXPECT_FALSE(preferences.ContainsKey("number"));
  EXPECT_FALSE(preferences.ContainsKey("object"));
}

TEST_F(FileStoreTest, SecureStorageFileAndFolderAreReadableOnlyByTheOwner) {
  fs::path file = folder_ / "app" / "secure_storage.json";
  FileSecureStorage storage(file);
  storage.Set("device_credential", "dev.secret");

  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
  EXPECT_EQ(FileSecureStorage(file).Get("device_credential"), "dev.secret");
  storage.Remove("device_credential");
  EXPECT_EQ(FileSecureStorage(file).Get("device_credential"), std::nullopt);
}

}  // namespace
}  // namespace cantivale::platform
