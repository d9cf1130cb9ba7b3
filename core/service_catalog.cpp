/*
 * Serves service entries from function-local statics, built on first use and handed out by
 * reference, while the lookups return copies.
 */
#include "core/service_catalog.hpp"

#include <algorithm>

namespace cantivale::core {

const MusicService& ServiceCatalog::Preview() {
  static const MusicService preview{"preview", "Preview in app"};
  return preview;
}

const List<MusicService>& ServiceCatalog::Items() {
  static const List<MusicService> items = MakeList<MusicService>({
      {"spotify", "Spotify"},
      {"youtube_music", "YouTube Music"},
      {"apple_music", "Apple Music"},
      {"youtube", "YouTube"},
      {"deezer", "Deezer"},
  });
  return items;
}

std::optional<MusicService> ServiceCatalog::Find(const Text& key) {
  const auto& items = *Items();
  auto entry = std::find_if(items.begin(), items.end(), [&](const MusicService& s) { return s.Key == key; });
  if (entry == items.end()) return std::nullopt;
  return *entry;
}

Text ServiceCatalog::GetDisplayName(const Text& key) {
  // Find searches only Items(), so the preview entry has to be matched here first.
  if (key == Preview().Key) return Preview().Name;
  const std::optional<MusicService> entry = Find(key);
  // An absent key matches no entry and comes back absent.
  return entry ? entry->Name : key;
}

}  // namespace cantivale::core
