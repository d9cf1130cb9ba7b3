// The JSON texts of the saved players and game settings, in the JSON
// library's plain form: member names exactly as the records name them,
// matched case-sensitively, nulls written. Reading gives nothing for text
// that is not JSON of the expected shape; a JSON null also gives nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/players/saved_game_settings.hpp"
#include "app/players/saved_player.hpp"

namespace cantivale::app {

std::string PlayersToJson(const std::vector<SavedPlayer>& players);
std::optional<std::vector<SavedPlayer>> PlayersFromJson(std::string_view text);

std::string SettingsToJson(const SavedGameSettings& settings);
// Members that are missing take their value from defaults; a missing or null
// tag list reads as an empty list.
std::optional<SavedGameSettings> SettingsFromJson(std::string_view text, const SavedGameSettings& defaults);

}  // namespace cantivale::app
