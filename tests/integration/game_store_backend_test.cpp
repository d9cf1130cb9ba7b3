#include "app/game/game_store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/integration/api_client_fixture.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;

// The game store over the real backend client and the fake backend's
// catalogue, whose songs fill the first few pages of 80; the rest are empty.
class GameStoreBackendTest : public ApiClientTest {
 protected:
  GameStore Store(int start_page) {
    // The fixture owns the client; the store only borrows it.
    std::shared_ptr<ApiClient> client(std::shared_ptr<void>(), client_.get());
    return GameStore(client, [start_page](int upper) { return upper == GameStore::PageCount ? start_page : 0; });
  }

  std::vector<std::shared_ptr<core::Player>> TwoPlayers() {
    return {std::make_shared<core::Player>("a", "Ann", std::nullopt),
            std::make_shared<core::Player>("b", "Bo", std::nullopt)};
  }

  std::vector<std::string> SongPageTargets() const {
    std::vector<std::string> targets;
    for (const auto& request : Requests(ApiClient::SongPagePath)) targets.push_back(request.Target);
    return targets;
  }

  core::SongQuery query{std::nullopt, std::nullopt, nullptr, 0, 80};
};

TEST_F(GameStoreBackendTest, StartPastTheEndOfTheCatalogueMovesIntoItsPagesAndDeals) {
  auto store = Store(62);
  EXPECT_EQ(Run(store.StartAsync(core::GameMode::Party, TwoPlayers(), query, 10, 0, {})), std::nullopt);
  // 320 songs fill pages 0 to 3, so page 62 moves to page 62 % 4.
  EXPECT_THAT(SongPageTargets(),
              ElementsAre("/api/v1/songs?page=62&pageSize=80", "/api/v1/songs?page=2&pageSize=80"));
  ASSERT_TRUE(store.HasActiveGame());
  EXPECT_GT(store.Session()->QueuedCount(), 60);
  EXPECT_FALSE(store.Exhausted());
}

TEST_F(GameStoreBackendTest, FailedPageFetchFaultsTheStartAndKeepsTheGame) {
  backend_.SetFault(std::string(ApiClient::SongPagePath), StatusFault(500));
  auto store = Store(0);
  EXPECT_THROW(Run(store.StartAsync(core::GameMode::Party, TwoPlayers(), query, 10, 0, {})), ApiException);
  EXPECT_EQ(store.Session(), nullptr);
}

}  // namespace
}  // namespace cantivale::app
