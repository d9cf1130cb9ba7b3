#include "core/service_catalog.hpp"
#include "core/request_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace cantivale::core {
namespace {

TEST(ServiceCatalog, ListsTheFiveServicesInPickerOrderWithoutThePreview) {
  const std::vector<MusicService> expected = {{"spotify", "Spotify"},
                                              {"youtube_music", "YouTube Music"},
                                              {"apple_music", "Apple Music"},
                                              {"youtube", "YouTube"},
                                              {"deezer", "Deezer"}};
  EXPECT_EQ(*ServiceCatalog::Items(), expected);
  EXPECT_EQ(ServiceCatalog::Items(), ServiceCatalog::Items()) << "one shared list";
  EXPECT_EQ(ServiceCatalog::Preview(), (MusicService{"preview", "Preview in app"}));
}

TEST(ServiceCatalog, DisplayNameMatchesKeysCaseSensitivelyAndFallsBackToTheKey) {
  const std::vector<std::pair<Text, Text>> cases = {
      {"preview", "Preview in app"},
      {"apple_music", "Apple Music"},
      {"deezer", "Deezer"},
      {"APPLE_MUSIC", "APPLE_MUSIC"},
      {"tidal", "tidal"},
      {"", ""},
      {std::nullopt, std::nullopt},
  };
  for (const auto& [key, name] : cases) {
    SCOPED_TRACE(key.value_or("<absent>"));
    EXPECT_EQ(ServiceCatalog::GetDisplayName(key), name);
  }
}

TEST(RequestPaths, ResolvePathEscapesTheKeyAndTheServiceKey) {
  EXPECT_EQ(RequestPaths::ResolvePath("card:cards.cantivale.app/us/7", std::nullopt),
            "/api/v1/resolutions/card%3Acards.cantivale.app%2Fus%2F7");
  EXPECT_EQ(RequestPaths::ResolvePath("other:a b~c_d-e", "apple_music"),
            "/api/v1/resolutions/other%3Aa%20b~c_d-e?service=apple_music");
  EXPECT_EQ(RequestPaths::ResolvePath("other:x?y&z=1#f", "a&b"),
            "/api/v1/resolutions/other%3Ax%3Fy%26z%3D1%23f?service=a%26b");
  EXPECT_EQ(RequestPaths::ResolvePath("other:caf\u00e9", std::nullopt), "/api/v1/resolutions/other%3Acaf%C3%A9");
}

}  // namespace
}  // namespace cantivale::core
