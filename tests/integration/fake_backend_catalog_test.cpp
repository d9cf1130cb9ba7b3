/*
 * Loads the fake backend's catalogue and checks what other tests lean on: enough tagged songs
 * across the decades, and card codes and links that the app's own parser turns back into the song
 * they belong to. The checks walk the whole list and name the entry at fault. A code or link is
 * first parsed, and the key this yields is then looked up in the same catalogue.
 */
#include "tests/support/fake_backend/catalog.hpp"

#include "core/link_parser.hpp"
#include "core/media_url_policy.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace cantivale::fake_backend {
namespace {

// The shipped catalogue must offer what the app and its tests rely on.
class FakeBackendCatalogTest : public testing::Test {
 protected:
  // Loaded on the first call and shared from then on. The songs keep their addresses, which the
  // pointer comparisons in the link test need.
  static const Catalog& Shipped() {
    static const Catalog catalog = Catalog::Load(CANTIVALE_FAKE_BACKEND_CATALOG);
    return catalog;
  }
};

TEST_F(FakeBackendCatalogTest, CoversTheDecadesWithTaggedSongs) {
  const auto& songs = Shipped().Songs();
  ASSERT_GE(songs.size(), 300u);
  std::set<int> decades;
  int without_year = 0;
  for (const auto& song : songs) {
    EXPECT_FALSE(song.Tags->empty()) << song.Title.value_or("");
    // The integer division drops the last digit, so 1987 gives 198 and then 1980.
    song.Year ? static_cast<void>(decades.insert(*song.Year / 10 * 10)) : static_cast<void>(++without_year);
  }
  EXPECT_EQ(decades, (std::set{1950, 1960, 1970, 1980, 1990, 2000, 2010, 2020}));
  EXPECT_GT(without_year, 0);
}

TEST_F(FakeBackendCatalogTest, EveryCardAndDirectLinkLeadsBackToItsSong) {
  const std::map<std::string, core::LinkKind> kinds = {{"spotify", core::LinkKind::Spotify},
                                                       {"youtube", core::LinkKind::YouTube},
                                                       {"youtube_music", core::LinkKind::YouTube},
                                                       {"apple_music", core::LinkKind::AppleMusic},
                                                       {"deezer", core::LinkKind::Other}};
  int fallbacks = 0;
  int missing = 0;
  for (const auto& song : Shipped().Songs()) {
    auto card = core::LinkParser::Parse(song.Card);
    ASSERT_EQ(card.Kind, core::LinkKind::CardCode) << *song.Card;
    EXPECT_EQ(card.Host, core::LinkParser::CardHost);
    // Compares addresses, so the loop has to hold the songs by reference; a copy would not match.
    EXPECT_EQ(Shipped().FindByKey(card.Key), &song);
    std::set<std::string> services;
    for (const auto& link : *song.Links) {
      services.insert(*link.ServiceKey);
      if (link.IsFallback) {
        ++fallbacks;
        continue;
      }
      auto parsed = core::LinkParser::Parse(link.Url);
      EXPECT_EQ(parsed.Kind, kinds.at(*link.ServiceKey)) << *link.Url;
      EXPECT_EQ(Shipped().FindByKey(parsed.Key), &song) << *link.Url;
    }
    // Adds the services a song has no link for. The set counts two links of one service once, so a
    // song with three of the five adds 2.
    missing += static_cast<int>(kinds.size() - services.size());
    if (song.Preview) {
      EXPECT_TRUE(core::MediaUrlPolicy::IsAllowedMediaUrl(song.Preview->Url)) << *song.Preview->Url;
    }
  }
  EXPECT_GT(fallbacks, 0);
  EXPECT_GT(missing, 0);
  for (const auto& failure : Shipped().Failures()) {
    EXPECT_FALSE(Shipped().FindByKey(core::LinkParser::Parse(failure.Code).Key)) << *failure.Code;
  }
}

}  // namespace
}  // namespace cantivale::fake_backend
