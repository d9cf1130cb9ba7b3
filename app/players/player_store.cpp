/*
 * Keeps players and settings as JSON texts in the preferences and photos as files in one folder
 * shared by both modes. A photo is first copied in by PickPhotoAsync, which returns its name; the
 * caller puts that name into a player and saves the list. Each save of players also sweeps the
 * folder, so a picked photo lasts only if the next save of either mode finds it referenced.
 */
#include "app/players/player_store.hpp"

#include <set>
#include <utility>

#include "app/players/photo_files.hpp"
#include "app/players/player_store_json.hpp"
#include "core/guid.hpp"
#include "core/text.hpp"
#include "platform/async/task.hpp"
#include "platform/native/atomic_file.hpp"
#include "platform/native/file_system.hpp"

namespace cantivale::app {

namespace {

constexpr int kPhotoMaxPixels = 320;
constexpr int kPhotoQuality = 80;
constexpr const char* kPickerTitle = "Choose a player photo";

std::string_view PlayersKey(bool solo) { return solo ? PlayerStore::SoloPlayersKey : PlayerStore::PartyPlayersKey; }

}  // namespace

PlayerStore::PlayerStore(std::shared_ptr<platform::IPreferences> preferences,
                         std::shared_ptr<platform::IMediaPicker> media_picker,
                         std::shared_ptr<platform::IStoredFileAddresses> file_addresses,
                         const std::filesystem::path& app_data_directory)
    : preferences_(std::move(preferences)),
      media_picker_(std::move(media_picker)),
      file_addresses_(std::move(file_addresses)),
      photo_folder_(app_data_directory / PhotoFolderName) {}

const SavedGameSettings& PlayerStore::DefaultSettings() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers.
  static const SavedGameSettings defaults{std::nullopt, std::nullopt, core::MakeList<std::string>(), 10, 0};
  return defaults;
}

platform::MediaPickerOptions PlayerStore::PhotoPickerOptions(int selection_limit) {
  return platform::MediaPickerOptions{
      kPickerTitle, selection_limit, kPhotoMaxPixels, kPhotoMaxPixels, kPhotoQuality, true, false};
}

std::vector<SavedPlayer> PlayerStore::LoadPlayers(bool solo) const {
  auto text = preferences_->Get(PlayersKey(solo));
  if (!text) return {};
  return PlayersFromJson(*text).value_or(std::vector<SavedPlayer>{});
}

// The list is stored before the sweep because the sweep reads both lists back from the
// preferences; the other way round it would judge photos by the old list.
void PlayerStore::SavePlayers(bool solo, const std::vector<SavedPlayer>& players) {
  preferences_->Set(PlayersKey(solo), PlayersToJson(players));
  DeleteUnreferencedPhotos();
}

void PlayerStore::DeleteUnreferencedPhotos() const {
  std::set<std::string> referenced;
  // Both modes are read whichever was saved, since a photo may belong to a player of the other
  // one.
  for (bool solo : {false, true}) {
    for (const SavedPlayer& player : LoadPlayers(solo)) {
      if (player.PhotoFile) referenced.insert(core::ToUpperInvariant(*player.PhotoFile));
    }
  }
  for (const auto& file : platform::ListRegularFiles(photo_folder_)) {
    // Both sides are put in upper case, so a file "ab1.jpg" is kept for a player whose stored name
    // is "AB1.JPG".
    if (!referenced.contains(core::ToUpperInvariant(file.filename().string()))) platform::TryDeleteFile(file);
  }
}

SavedGameSettings PlayerStore::LoadSettings() const {
  auto text = preferences_->Get(SettingsKey).value_or("");
  // Defaults apply at two levels: the reader fills in single missing counts, and value_or replaces
  // the whole record when the text cannot be read.
  return SettingsFromJson(text, DefaultSettings()).value_or(DefaultSettings());
}

void PlayerStore::SaveSettings(const SavedGameSettings& settings) {
  preferences_->Set(SettingsKey, SettingsToJson(settings));
}

platform::Task<std::optional<std::string>> PlayerStore::PickPhotoAsync(bool capture) {
  auto picked = co_await PickOneAsync(capture);
  if (!picked) co_return std::nullopt;
  // A fresh GUID gives each photo its own name, so a new pick does not overwrite a photo that a
  // saved player still uses.
  std::string name = core::GuidTextN(core::NewGuid()) + PhotoExtension(picked->FileName);
  // Written before the picked file is deleted: if reading or writing throws, the source is still
  // there.
  platform::WriteFileAtomically(photo_folder_ / name, platform::ReadAllBytes(picked->FullPath));
  // The picker's file is only a way in; the photo folder keeps the photo.
  platform::TryDeleteFile(picked->FullPath);
  co_return name;
}

// Turns an unsupported feature, a cancelled pick and an empty selection into the same empty
// result; other exceptions pass through to the caller of PickPhotoAsync.
platform::Task<std::optional<platform::MediaFile>> PlayerStore::PickOneAsync(bool capture) {
  auto options = PhotoPickerOptions(1);
  try {
    if (capture) {
      if (!media_picker_->IsCaptureSupported()) co_return std::nullopt;
      co_return co_await media_picker_->CapturePhotoAsync(options);
    }
    auto files = co_await media_picker_->PickPhotosAsync(options);
    if (files.empty()) co_return std::nullopt;
    co_return files.front();
  } catch (const platform::FeatureNotSupportedException&) {
  } catch (const platform::OperationCanceledException&) {
  }
  co_return std::nullopt;
}

std::optional<std::string> PlayerStore::GetPhotoUrl(const core::Text& file_name) const {
  // Checked before the join, because a name such as "../x.jpg" would lead out of the photo folder
  // and an absolute path would replace it altogether.
  if (!file_name || !IsPlainFileName(*file_name)) return std::nullopt;
  std::filesystem::path file = photo_folder_ / *file_name;
  if (!platform::IsRegularFile(file)) return std::nullopt;
  return file_addresses_->AddressOf(file, PhotoMimeType(*file_name));
}

}  // namespace cantivale::app
