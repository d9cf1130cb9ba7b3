/*
 * Checks the two JSON file stores, preferences and secure storage, against real files in a
 * temporary folder. Most tests write through one instance and read through a new one, which shows
 * what reached the disk and not just what is in memory. The others plant files by hand to see how
 * a store opens damaged content, cleans up after interrupted writes, and keeps old data when it
 * writes again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/native/preferences.hpp"
#include "platform/native/secure_storage.hpp"
#include "tests/unit/app/failing_folder_flush.hpp"

namespace cantivale::platform {
namespace {

namespace fs = std::filesystem;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep test processes running side by side out of each
    // other's folder. Removing it first clears what an aborted run with the same id may have left.
    folder_ = fs::temp_directory_path() / ("cantivale-store-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteRaw(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a store opens it. Binary mode keeps the bytes exactly as given.
    std::ofstream(file, std::ios::binary) << content;
  }

  static mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    // Keeps only the permission bits, as st_mode also holds the file type.
    return info.st_mode & 0777;
  }

  fs::path folder_;
};

TEST_F(FileStoreTest, PreferencesSurviveANewInstance) {
  // The "data" folder does not exist yet, so the store has to create it for its first write.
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
  // Counts every entry in the folder, so a temporary file left by one of the five writes would
  // show up.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "preferences.json");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(FileStoreTest, UnreadableContentCountsAsEmpty) {
  // A syntax error, two valid JSON values that are not objects, and an empty file. Each opens as
  // an empty store that can still be written.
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

  // The folder is checked along with the file, since its own mode decides who may list or replace
  // what is in it.
  EXPECT_EQ(ModeOf(file), 0600u);
  EXPECT_EQ(ModeOf(file.parent_path()), 0700u);
  EXPECT_EQ(FileSecureStorage(file).Get("device_credential"), "dev.secret");
  storage.Remove("device_credential");
  EXPECT_EQ(FileSecureStorage(file).Get("device_credential"), std::nullopt);
}

TEST_F(FileStoreTest, ChangeThatReachedTheFileIsKeptWhenFlushingTheFolderFails) {
  fs::path file = folder_ / "preferences.json";
  FilePreferences preferences(file);
  preferences.Set("kept", "1");
  {
    // The failure lasts for this block only, so the later Set of "next" runs with flushing back to
    // normal.
    testing_support::FailingFolderFlush failing;
    // The call throws although the change is already in the file, so an exception from Set does
    // not mean that nothing was stored.
    EXPECT_THROW(preferences.Set("late", "2"), std::system_error);
  }
  EXPECT_EQ(FilePreferences(file).Get("late"), "2") << "the file was replaced before the flush failed";
  EXPECT_EQ(preferences.Get("late"), "2") << "memory agrees with the file";

  // A write saves the whole store from memory, so "late" would vanish here if memory had been
  // rolled back after the failed flush.
  preferences.Set("next", "3");
  FilePreferences reopened(file);
  EXPECT_EQ(reopened.Get("kept"), "1");
  EXPECT_EQ(reopened.Get("late"), "2") << "the next write keeps the change";
  EXPECT_EQ(reopened.Get("next"), "3");
}

TEST_F(FileStoreTest, TextThatIsNotUtf8IsRefusedAndLeavesTheStoreAsItWas) {
  // Different ways to break UTF-8: a byte that never occurs in it, sequences cut short, an
  // overlong form and an encoded surrogate.
  const std::string invalid[] = {"\xff", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82"};
  fs::path file = folder_ / "secure_storage.json";
  FileSecureStorage storage(file);
  storage.Set("device_credential", "dev.secret");
  for (const auto& text : invalid) {
    EXPECT_THROW(storage.Set("device_credential", text), std::invalid_argument);
    // Keys end up in the same file as values, so they are held to the same rule.
    EXPECT_THROW(storage.Set(text, "value"), std::invalid_argument);
  }
  EXPECT_EQ(storage.Get("device_credential"), "dev.secret");
  // Memory and file are checked apart, since a refused value must reach neither.
  EXPECT_EQ(FileSecureStorage(file).Get("device_credential"), "dev.secret");
  storage.Set("name", "Zoë 🎵");
  EXPECT_EQ(FileSecureStorage(file).Get("name"), "Zoë 🎵");
}

// Files written before such values were refused may hold one; it costs only itself.
TEST_F(FileStoreTest, AnEntryThatIsNotUtf8IsSkippedAndTheOthersAreKept) {
  WriteRaw(folder_ / "preferences.json", "{\"good\":\"yes\",\"bad\":\"\xff\xfe\",\"\xc3\":\"key\",\"also\":\"ok\"}");
  FilePreferences preferences(folder_ / "preferences.json");
  EXPECT_EQ(preferences.Get("good"), "yes");
  EXPECT_EQ(preferences.Get("also"), "ok");
  EXPECT_FALSE(preferences.ContainsKey("bad"));

  // Writing again saves the entries that were read, so "good" has to survive a rewrite and not
  // just the first load.
  preferences.Set("new", "1");
  FilePreferences reopened(folder_ / "preferences.json");
  EXPECT_EQ(reopened.Get("good"), "yes");
  EXPECT_EQ(reopened.Get("new"), "1");
}

// A file another program wrote, or one cut short, keeps every entry that can
// still be read, and the first write keeps the file itself beside the new one.
TEST_F(FileStoreTest, ADamagedFileKeepsWhatCanBeReadAndIsMovedAsideByTheFirstWrite) {
  struct Case {
    std::string content;
    std::vector<std::string> kept;
  };
  // Reading stops or skips at the damage and keeps the whole entries around it. The first row
  // drops only the lone surrogate and still finds "b" after it. In the third row the escaped quote
  // and the brace belong to the value of "a", and "]" is a text inside the nested array, so
  // finding where an entry ends must respect strings and nesting.
  const Case cases[] = {
      {R"({"a":"1","bad":"\ud800","b":"2"})", {"a", "b"}},
      {R"({"a":"1","b":"2","c":"thr)", {"a", "b"}},
      {R"({"a":"1,\"}","nested":{"x":[1,"]"]},"b":"2",)", {"a", "b"}},
      {R"({"a":"1","b")", {"a"}},
      {"[\"a\"]", {}},
  };
  const fs::path file = folder_ / "preferences.json";
  for (const auto& c : cases) {
    // Clears the copy set aside by the row before, so that each row gets the plain ".unreadable"
    // name.
    fs::remove_all(folder_);
    WriteRaw(file, c.content);
    FilePreferences preferences(file);
    for (const auto& key : c.kept) EXPECT_TRUE(preferences.ContainsKey(key)) << c.content << " " << key;
    preferences.Set("new", "1");

    FilePreferences reopened(file);
    for (const auto& key : c.kept) EXPECT_TRUE(reopened.ContainsKey(key)) << c.content << " " << key;
    EXPECT_EQ(reopened.Get("new"), "1") << c.content;
    std::ifstream aside(folder_ / "preferences.json.unreadable", std::ios::binary);
    // The copy must match byte for byte, as the new file holds only what could be read.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), c.content);
  }

  // The last row's copy is still in the folder, so this damaged file has to take the next free
  // name, "-2".
  WriteRaw(file, "{cut");
  FilePreferences(file).Set("again", "1");
  EXPECT_TRUE(fs::exists(folder_ / "preferences.json.unreadable")) << "an earlier copy is kept";
  EXPECT_TRUE(fs::exists(folder_ / "preferences.json.unreadable-2"));
  // The write before this one left a whole file, so nothing needs to be set aside and no "-3"
  // appears.
  FilePreferences(file).Set("whole", "1");
  EXPECT_FALSE(fs::exists(folder_ / "preferences.json.unreadable-3")) << "a file read whole is replaced";
}

TEST_F(FileStoreTest, OpeningAStoreRemovesTheTemporaryFilesItsInterruptedWritesLeft) {
  fs::create_directories(folder_);
  // A store's own temporary files are named by a dot, its file name, another dot and six letters
  // or digits. The other names each miss this in one way, such as three or seven characters at the
  // end, no leading dot, or another store's file name.
  const std::string own[] = {".preferences.json.a1B2c3", ".preferences.json.ZZZZZZ"};
  const std::string others[] = {".preferences.json.bak", ".preferences.json.a1B2c3d", ".secure_storage.json.a1B2c3",
                                "preferences.json.a1B2c3", "notes.txt"};
  for (const auto& name : own) WriteRaw(folder_ / name, "{}");
  for (const auto& name : others) WriteRaw(folder_ / name, "{}");

  FilePreferences preferences(folder_ / "preferences.json");
  for (const auto& name : own) EXPECT_FALSE(fs::exists(folder_ / name)) << name;
  for (const auto& name : others) EXPECT_TRUE(fs::exists(folder_ / name)) << name;

  // The file that the preferences left alone goes once the store it belongs to is opened.
  FileSecureStorage storage(folder_ / "secure_storage.json");
  EXPECT_FALSE(fs::exists(folder_ / ".secure_storage.json.a1B2c3"));
}

}  // namespace
}  // namespace cantivale::platform
