// Any text as the content of a stored player list, game settings or text
// store file: no crash, what is read and written reads back equal, and a
// text store keeps only UTF-8 texts.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/players/player_store_json.hpp"
#include "app/players/saved_game_settings.hpp"
#include "fuzz/fuzz_check.hpp"
#include "platform/native/text_entries.hpp"

namespace {

using namespace cantivale;

// Text the reader rejects ends the check. For accepted text the parsed players are compared, not
// the texts, since the written form may differ from the fuzzed one.
void PlayersReadBackEqual(std::string_view text) {
  auto players = app::PlayersFromJson(text);
  if (!players) return;
  const std::string written = app::PlayersToJson(*players);
  auto again = app::PlayersFromJson(written);
  FUZZ_CHECK(again && *again == *players, "a player list read and written reads back equal");
}

void SettingsReadBackEqual(std::string_view text) {
  // Both reads get the same defaults, so a difference between them can only come from the text.
  const app::SavedGameSettings defaults{std::nullopt, std::nullopt, core::MakeList<std::string>(), 10, 0};
  auto settings = app::SettingsFromJson(text, defaults);
  if (!settings) return;
  const std::string written = app::SettingsToJson(*settings);
  auto again = app::SettingsFromJson(written, defaults);
  FUZZ_CHECK(again.has_value(), "written settings read as settings");
  FUZZ_CHECK(app::SettingsToJson(*again) == written, "settings read and written read back equal");
}

void TextEntriesReadBackEqual(std::string_view text) {
  // Whole is not looked at here, because arbitrary text may be readable only in part; the entries
  // that were kept must still meet the checks below.
  const platform::TextEntries entries = platform::ParseTextEntries(text).Entries;
  for (const auto& [key, value] : entries) {
    FUZZ_CHECK(platform::IsValidUtf8(key) && platform::IsValidUtf8(value), "a text store keeps UTF-8 texts only");
  }
  const platform::ParsedTextEntries again = platform::ParseTextEntries(platform::SerializeTextEntries(entries));
  // Here Whole is required: text that the serializer itself produced must parse completely, with
  // no entry lost or changed.
  FUZZ_CHECK(again.Whole && again.Entries == entries, "text store entries read and written read back equal");
}

}  // namespace

// The three readers get the same bytes and keep no state between them, so their order does not
// matter.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlayersReadBackEqual(text);
  SettingsReadBackEqual(text);
  TextEntriesReadBackEqual(text);
  return 0;
}
