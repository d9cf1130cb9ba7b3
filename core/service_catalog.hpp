// The fixed list of music services the app can hand songs to, in the service
// picker's order, plus the entry for playing a preview inside the app.
//
//   ServiceCatalog::GetDisplayName("apple_music")  -> "Apple Music"
//   ServiceCatalog::GetDisplayName("unknown")      -> "unknown"
#pragma once

#include <optional>

#include "core/music_service.hpp"
#include "core/value_types.hpp"

namespace cantivale::core {

struct ServiceCatalog {
  // The in-app preview entry, key "preview"; not one of Items().
  static const MusicService& Preview();
  // Spotify, YouTube Music, Apple Music, YouTube, Deezer.
  static const List<MusicService>& Items();
  // The entry of Items() whose key equals `key` (case-sensitive), else nothing.
  static std::optional<MusicService> Find(const Text& key);
  // The display name of the entry whose key equals `key` (case-sensitive),
  // else the key itself.
  static Text GetDisplayName(const Text& key);
};

}  // namespace cantivale::core
