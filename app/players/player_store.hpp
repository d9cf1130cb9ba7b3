// What the game mode remembers between runs: the saved players of each mode,
// the last game settings (one for both modes) and the players' photos. Lists
// and settings are JSON texts in the preferences; photos are files in a
// folder of the app-data directory, named by the store. The store also picks
// a photo with the media picker and gives the address at which the web view
// shows a stored photo.
//
//   PlayerStore store(preferences, picker, file_addresses, AppDataDirectory());
//   auto players = store.LoadPlayers(/*solo=*/false);
//   if (auto file = co_await store.PickPhotoAsync(/*capture=*/true)) {
//     players[0].PhotoFile = *file;
//     store.SavePlayers(false, players);  // also deletes unreferenced photos
//   }
//
// Use from the UI thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/players/saved_game_settings.hpp"
#include "app/players/saved_player.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/native/media_picker.hpp"
#include "platform/native/preferences.hpp"
#include "platform/native/stored_file_addresses.hpp"

namespace cantivale::app {

class PlayerStore {
 public:
  static constexpr std::string_view SoloPlayersKey = "saved_players_solo";
  static constexpr std::string_view PartyPlayersKey = "saved_players_party";
  static constexpr std::string_view SettingsKey = "saved_game_settings";
  static constexpr std::string_view PhotoFolderName = "player_photos";

  PlayerStore(std::shared_ptr<platform::IPreferences> preferences,
              std::shared_ptr<platform::IMediaPicker> media_picker,
              std::shared_ptr<platform::IStoredFileAddresses> file_addresses,
              const std::filesystem::path& app_data_directory);

  // No years, no tags, 10 target cards, no mistake limit.
  static const SavedGameSettings& DefaultSettings();
  // Title, the limit, at most 320 by 320 pixels, quality 80, rotated upright, no metadata.
  static platform::MediaPickerOptions PhotoPickerOptions(int selection_limit);

  const std::filesystem::path& PhotoFolder() const { return photo_folder_; }

  // The saved players of the mode in stored order; empty when none are
  // stored or the stored text cannot be read.
  std::vector<SavedPlayer> LoadPlayers(bool solo) const;
  // Stores the players, then deletes every photo that no saved player of
  // either mode refers to.
  void SavePlayers(bool solo, const std::vector<SavedPlayer>& players);

  // The stored settings, or DefaultSettings() when none can be read.
  SavedGameSettings LoadSettings() const;
  void SaveSettings(const SavedGameSettings& settings);

  // Takes a photo (capture) or picks one from the library, copies it into
  // the photo folder under a new name, which is the result, and deletes the
  // picked file. Nothing when the
  // device cannot capture, the user cancels or the picker lacks the feature.
  // A refused permission (MediaPermissionException) and file errors
  // (std::system_error) reach the caller.
  platform::Task<std::optional<std::string>> PickPhotoAsync(bool capture);

  // The address of the stored photo; nothing for no name, a name that is not
  // a plain file name, or a name without a regular file in the photo folder.
  std::optional<std::string> GetPhotoUrl(const core::Text& file_name) const;

 private:
  platform::Task<std::optional<platform::MediaFile>> PickOneAsync(bool capture);
  void DeleteUnreferencedPhotos() const;

  std::shared_ptr<platform::IPreferences> preferences_;
  std::shared_ptr<platform::IMediaPicker> media_picker_;
  std::shared_ptr<platform::IStoredFileAddresses> file_addresses_;
  std::filesystem::path photo_folder_;
};

}  // namespace cantivale::app
