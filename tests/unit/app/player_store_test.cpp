/*
 * Checks how players, game settings and player photos are kept: lists and settings as JSON text in
 * the preferences, photos as files in a folder below the app data path. The tests work on real
 * files in a temporary folder, with fakes for the preferences, the picker and the file addresses.
 * Saving players also tidies the photo folder, so the order in which a test saves and writes files
 * matters. Stored text that cannot be read gives empty lists or default settings, while a refused
 * permission or a file error is thrown to the caller.
 */
#include "app/players/player_store.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <boost/asio/io_context.hpp>

#include "core/guid.hpp"
#include "platform/testing/fake_media_picker.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_stored_file_addresses.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

namespace fs = std::filesystem;
using platform::FakeMediaPicker;

class PlayerStoreTest : public ::testing::Test {
 protected:
  // Removing a folder that was not created is no error, and links are removed without touching
  // what they point to.
  void TearDown() override { fs::remove_all(app_data_); }

  // The stream is a temporary that closes at the end of its statement, so the content is on disk
  // before the path is returned.
  fs::path WriteFile(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

  std::optional<std::string> Pick(bool capture) { return platform::RunTask(loop_, store_.PickPhotoAsync(capture)); }

  // A new identifier in the name keeps tests that run at the same time out of each other's files.
  // It must stay above the store, which takes this path when it is built.
  fs::path app_data_ = fs::temp_directory_path() / ("player_store_test_" + core::GuidTextN(core::NewGuid()));
  std::shared_ptr<platform::FakePreferences> preferences_ = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<FakeMediaPicker> picker_ = std::make_shared<FakeMediaPicker>();
  PlayerStore store_{preferences_, picker_, std::make_shared<platform::FakeStoredFileAddresses>(), app_data_};
  boost::asio::io_context loop_;
};

TEST_F(PlayerStoreTest, FirstStartGivesEmptyListsAndDefaultSettings) {
  // The flag picks the mode throughout: true for solo, false for party.
  EXPECT_TRUE(store_.LoadPlayers(true).empty());
  EXPECT_TRUE(store_.LoadPlayers(false).empty());
  SavedGameSettings settings = store_.LoadSettings();
  EXPECT_EQ(settings.YearFrom, std::nullopt);
  EXPECT_EQ(settings.YearTo, std::nullopt);
  // The list of tags is present but empty, so callers may read it without a null check.
  EXPECT_TRUE(settings.Tags->empty());
  EXPECT_EQ(settings.TargetCards, 10);
  EXPECT_EQ(settings.MaxMistakes, 0);
}

TEST_F(PlayerStoreTest, EachModeKeepsItsOwnPlayersInOrder) {
  std::vector<SavedPlayer> party = {{"p1", "Ann", "a.png"}, {"p2", "Bo", std::nullopt}};
  std::vector<SavedPlayer> solo = {{"s1", "Cy", std::nullopt}};
  store_.SavePlayers(false, party);
  store_.SavePlayers(true, solo);

  EXPECT_EQ(store_.LoadPlayers(false), party);
  EXPECT_EQ(store_.LoadPlayers(true), solo);
  // Pins the stored text itself: member names, their order, and an absent photo written as null. A
  // changed name would leave lists that are already stored unreadable, which a save followed by a
  // load would not show.
  EXPECT_EQ(preferences_->Get(PlayerStore::PartyPlayersKey),
            R"([{"Id":"p1","Name":"Ann","PhotoFile":"a.png"},{"Id":"p2","Name":"Bo","PhotoFile":null}])");
}

TEST_F(PlayerStoreTest, SettingsRoundTrip) {
  SavedGameSettings settings{1970, 1989, core::MakeList<std::string>({"rock", "disco"}), 15, 3};
  store_.SaveSettings(settings);

  SavedGameSettings loaded = store_.LoadSettings();
  EXPECT_EQ(loaded.YearFrom, 1970);
  EXPECT_EQ(loaded.YearTo, 1989);
  // Compares the contents of the two lists, not the pointers to them.
  EXPECT_EQ(*loaded.Tags, *settings.Tags);
  EXPECT_EQ(loaded.TargetCards, 15);
  EXPECT_EQ(loaded.MaxMistakes, 3);
}

TEST_F(PlayerStoreTest, UnreadableStoredPlayersGiveEmptyList) {
  // Covers text that is not JSON, JSON of the wrong shape and a member of the wrong type. The last
  // one breaks off after a complete first player, and even that player is not kept.
  for (const char* stored : {"", "not json", "null", "{}", "[1]", R"([{"Id":5}])", R"([{"Id":"a","Name":"b"},)"}) {
    preferences_->Set(PlayerStore::SoloPlayersKey, stored);
    EXPECT_TRUE(store_.LoadPlayers(true).empty()) << stored;
  }
}

TEST_F(PlayerStoreTest, UnreadableStoredSettingsGiveDefaults) {
  // One bad member discards the whole object. The cases include a number given as text, tags that
  // are no list, a fraction, and a year of 99999999999, which is more than a 32-bit integer can
  // hold.
  for (const char* stored : {"", "{", "null", "[]", R"({"TargetCards":"12"})", R"({"Tags":"rock"})",
                             R"({"TargetCards":1.5})", R"({"YearFrom":99999999999})"}) {
    preferences_->Set(PlayerStore::SettingsKey, stored);
    EXPECT_EQ(store_.LoadSettings(), PlayerStore::DefaultSettings()) << stored;
  }
}

TEST_F(PlayerStoreTest, SettingsReadMemberNamesExactlyAndMissingTagsAsEmpty) {
  // "targetCards" differs from the expected name in its first letter, so it is ignored and the
  // default of 10 stays, while the other two members are read.
  preferences_->Set(PlayerStore::SettingsKey, R"({"targetCards":20,"MaxMistakes":2,"YearFrom":1980})");

  SavedGameSettings loaded = store_.LoadSettings();
  EXPECT_EQ(loaded.TargetCards, 10);
  EXPECT_EQ(loaded.MaxMistakes, 2);
  EXPECT_EQ(loaded.YearFrom, 1980);
  // Ends the test on a null list, which the next line would otherwise dereference.
  ASSERT_TRUE(loaded.Tags);
  EXPECT_TRUE(loaded.Tags->empty());
}

TEST_F(PlayerStoreTest, SavingDeletesOnlyUnreferencedRegularFiles) {
  // The solo list is saved before any photo exists, so this save has nothing to delete. It makes
  // solo.jpg a file that only the other mode refers to.
  store_.SavePlayers(true, {{"s1", "Cy", "solo.jpg"}});
  fs::path photos = store_.PhotoFolder();
  // The party list names this file "party.png"; it survives because names are compared without
  // regard to case.
  WriteFile(photos / "PARTY.PNG", "p");
  WriteFile(photos / "solo.jpg", "s");
  WriteFile(photos / "orphan.jpg", "o");
  WriteFile(photos / "keep_folder" / "inner.jpg", "i");
  fs::path outside = WriteFile(app_data_ / "outside.jpg", "x");
  fs::create_symlink(outside, photos / "link.jpg");

  // This save does the deleting. It must count the photos of both modes as used, or saving the
  // party would remove solo.jpg.
  store_.SavePlayers(false, {{"p1", "Ann", "party.png"}});

  EXPECT_TRUE(fs::exists(photos / "PARTY.PNG"));
  EXPECT_TRUE(fs::exists(photos / "solo.jpg"));
  EXPECT_FALSE(fs::exists(photos / "orphan.jpg"));
  EXPECT_TRUE(fs::exists(photos / "keep_folder" / "inner.jpg"));
  // Looks at the link itself, where an existence check would follow it to its target.
  EXPECT_TRUE(fs::is_symlink(photos / "link.jpg"));
  EXPECT_TRUE(fs::exists(outside));
}

TEST_F(PlayerStoreTest, SavingWithoutPhotoFolderSucceeds) {
  // The named photo is not on disk. Saving neither objects to that nor creates the photo folder.
  store_.SavePlayers(false, {{"p1", "Ann", "gone.png"}});
  EXPECT_EQ(store_.LoadPlayers(false).size(), 1u);
  EXPECT_FALSE(fs::exists(store_.PhotoFolder()));
}

TEST_F(PlayerStoreTest, PhotoAddressNamesTheStoredFileAndItsTypeByExtension) {
  WriteFile(store_.PhotoFolder() / "a.png", "hello");
  WriteFile(store_.PhotoFolder() / "b.PNG", "hi");

  // The fake joins path and type into one text, so both can be checked at once. The type depends
  // on the exact spelling of the extension: "a.png" gives image/png, but "b.PNG" gives image/jpeg.
  EXPECT_EQ(store_.GetPhotoUrl("a.png"), "stored:" + (store_.PhotoFolder() / "a.png").string() + ";image/png");
  EXPECT_EQ(store_.GetPhotoUrl("b.PNG"), "stored:" + (store_.PhotoFolder() / "b.PNG").string() + ";image/jpeg");
  EXPECT_EQ(store_.GetPhotoUrl(std::nullopt), std::nullopt);
}

TEST_F(PlayerStoreTest, PhotoHasAnAddressOnlyWhileItsFileIsThere) {
  // The same name is asked for before, during and after the file's life, so an answer must not be
  // remembered from one call to the next.
  EXPECT_EQ(store_.GetPhotoUrl("late.webp"), std::nullopt);
  WriteFile(store_.PhotoFolder() / "late.webp", "x");
  EXPECT_TRUE(store_.GetPhotoUrl("late.webp"));
  fs::remove(store_.PhotoFolder() / "late.webp");
  EXPECT_EQ(store_.GetPhotoUrl("late.webp"), std::nullopt);
}

TEST_F(PlayerStoreTest, UnsafePhotoNamesAreNeverOpened) {
  // Real files stand behind several of the names below, so a missing file cannot be the reason why
  // those get no address.
  WriteFile(app_data_ / "secret.png", "s");
  WriteFile(store_.PhotoFolder() / "sub" / "secret.png", "s");
  fs::create_symlink(app_data_ / "secret.png", store_.PhotoFolder() / "link.png");
  // Covers dot names, paths that lead up, down or start at the root, a folder, a link and an empty
  // name. The explicit length of 7 keeps the zero byte and the "b" after it; without it the text
  // would end at "a.png".
  std::vector<std::string> names = {"..",
                                    ".",
                                    "../secret.png",
                                    "sub/secret.png",
                                    (app_data_ / "secret.png").string(),
                                    "sub",
                                    "link.png",
                                    std::string("a.png\0b", 7),
                                    ""};
  for (const std::string& name : names) {
    EXPECT_EQ(store_.GetPhotoUrl(name), std::nullopt) << name;
  }
}

TEST_F(PlayerStoreTest, PickedPhotoIsCopiedUnderANewNameWithAKeptExtensionAndThePickedFileDeleted) {
  struct Case {
    std::string picked_name;
    std::string extension;
  };
  // A known extension is kept in lower case, so "IMG_1.PNG" ends in ".png". The unlisted ".gif"
  // and a name without an extension both become ".jpg".
  for (const Case& c :
       {Case{"IMG_1.PNG", ".png"}, Case{"a.heic", ".heic"}, Case{"anim.gif", ".jpg"}, Case{"noext", ".jpg"}}) {
    picker_->Files = {{c.picked_name, WriteFile(app_data_ / "camera" / c.picked_name, "pixels")}};

    auto name = Pick(true);

    ASSERT_TRUE(name) << c.picked_name;
    // The new name is 32 hexadecimal digits followed by the extension, 36 characters for a ".png",
    // and holds nothing of the picked name.
    EXPECT_TRUE(std::regex_match(name->substr(0, 32), std::regex("[0-9a-f]{32}"))) << *name;
    EXPECT_EQ(name->substr(32), c.extension);
    std::ifstream copy(store_.PhotoFolder() / *name, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "pixels");
    // The store takes over the picked file: once the copy is made, the original is gone.
    EXPECT_FALSE(fs::exists(picker_->Files[0].FullPath)) << c.picked_name;
  }
}

TEST_F(PlayerStoreTest, PickerIsAskedForOneSmallUprightPhotoWithoutMetadata) {
  picker_->Files = {{"x.jpg", WriteFile(app_data_ / "x.jpg", "x")}};
  Pick(false);

  ASSERT_EQ(picker_->Calls.size(), 1u);
  EXPECT_FALSE(picker_->Calls[0].Capture);
  const auto& options = picker_->Calls[0].Options;
  // Only requires that there is a title, so its wording can change freely.
  EXPECT_FALSE(options.Title.empty());
  EXPECT_EQ(options.SelectionLimit, 1);
  EXPECT_EQ(options.MaximumWidth, 320);
  EXPECT_EQ(options.MaximumHeight, 320);
  EXPECT_EQ(options.CompressionQuality, 80);
  EXPECT_TRUE(options.RotateUpright);
  EXPECT_FALSE(options.KeepMetadata);
}

TEST_F(PlayerStoreTest, PickingEndsWithNothingWhenNoPhotoComes) {
  picker_->CaptureSupported = false;
  EXPECT_EQ(Pick(true), std::nullopt);
  // Without camera support the picker is not called at all, rather than called and refused.
  EXPECT_TRUE(picker_->Calls.empty());

  // The fake has no files set here, so this is the user closing the picker without a choice.
  EXPECT_EQ(Pick(false), std::nullopt);

  // A missing photo library and a cancelled pick are treated like no choice. Exception pointers
  // let one loop throw two unrelated types through the fake.
  for (auto error : {std::make_exception_ptr(platform::FeatureNotSupportedException("no library")),
                     std::make_exception_ptr(platform::OperationCanceledException())}) {
    picker_->Error = error;
    EXPECT_EQ(Pick(false), std::nullopt);
  }
  // None of the attempts above may leave an empty photo folder behind.
  EXPECT_FALSE(fs::exists(store_.PhotoFolder()));
}

TEST_F(PlayerStoreTest, RefusedPermissionAndFileErrorsReachTheCaller) {
  picker_->Error = std::make_exception_ptr(platform::MediaPermissionException("denied"));
  EXPECT_THROW(Pick(true), platform::MediaPermissionException);

  // The error has to be cleared first, or the fake would go on throwing it and the copy would not
  // be reached.
  picker_->Error = nullptr;
  // This path was not written, so the picker succeeds and the copy fails. Filesystem errors derive
  // from std::system_error, which is why that type is expected.
  picker_->Files = {{"x.jpg", app_data_ / "missing.jpg"}};
  EXPECT_THROW(Pick(true), std::system_error);
}

}  // namespace
}  // namespace cantivale::app
