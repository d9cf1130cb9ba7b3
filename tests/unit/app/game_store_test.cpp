/*
 * Runs GameStore without a network: the fixture gives the store two lambdas, one serving scripted
 * catalogue pages and one answering random draws from a script. A test fills pages and calls
 * Start, which runs the store's coroutine on the fixture's loop, then reads requested, uppers and
 * the session to see what was asked for and queued. Pages form a ring that a start enters at a
 * random point and a refill walks on from the last page fetched. The tests pin when each walk
 * ends, which songs count as new and what survives failure, cancellation and reset.
 */
#include "app/game/game_store.hpp"

#include <deque>
#include <map>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/api/api_exception.hpp"
#include "core/errors.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Songs differ only in the last byte of their id, so n must stay within 0 to 255: 257 would get
// the same id as 1. A card without a year adds nothing to the queue in the tests below.
core::SongCard Card(int n, std::optional<int> year = 1990) {
  core::Guid id{};
  id.data[15] = static_cast<std::uint8_t>(n);
  return {"https://cards.cantivale.app/us/" + std::to_string(n),
          core::Song{id, "Artist", "Title", year, std::nullopt}};
}

// Enough songs to fill every page of the ring.
constexpr int LargeCatalogue = GameStore::PageCount * 80;

// The total tells the store how many pages the ring has: the default of 64 * 80 = 5120 fills all
// 64, while 240 makes three pages of 80.
core::SongBatch Page(std::vector<core::SongCard> cards, int total = LargeCatalogue) {
  return {core::MakeList(std::move(cards)), total};
}

std::vector<std::shared_ptr<core::Player>> Players(int count) {
  std::vector<std::shared_ptr<core::Player>> players;
  for (int i = 0; i < count; ++i)
    players.push_back(std::make_shared<core::Player>("p" + std::to_string(i), "P", std::nullopt));
  return players;
}

// A catalogue of scripted pages (unscripted pages are empty) and a random
// generator that answers from a script (0 once it runs out).
class GameStoreTest : public ::testing::Test {
 protected:
  // As a coroutine it passes its exceptions to whoever awaits it, so a scripted failure reaches
  // the store as a failed fetch. The request is recorded first, so failed and cancelled fetches
  // count in requested too.
  platform::Task<core::SongBatch> FetchAsync(core::SongQuery page_query, platform::CancellationToken) {
    requested.push_back(page_query.Page);
    queries.push_back(page_query);
    // erase returns 1 when the page was listed and also removes it, so each entry fails one fetch
    // and the next try succeeds.
    if (failing_pages.erase(page_query.Page)) throw ApiException(ApiException::ServerErrorMessage, 500);
    // The page is still returned after the cancel, so the store has to check the token itself once
    // the fetch is back.
    if (cancel_on_fetch) source.Cancel();
    auto page = pages.find(page_query.Page);
    co_return page != pages.end() ? page->second : Page({}, empty_total);
  }

  int Random(int upper) {
    uppers.push_back(upper);
    if (random_values.empty()) return 0;
    int value = random_values.front();
    random_values.pop_front();
    return value;
  }

  // The start page goes to the front because it is the first draw a start makes; the shuffles draw
  // after it and get 0 unless a test scripts more.
  core::Text Start(int players, int start_page, core::GameMode mode = core::GameMode::Party) {
    random_values.push_front(start_page);
    return platform::RunTask(loop, store.StartAsync(mode, Players(players), query, 10, 0, source.Token()));
  }
  void Refill() { platform::RunTask(loop, store.RefillIfNeededAsync(source.Token())); }

  boost::asio::io_context loop;
  std::map<int, core::SongBatch> pages;
  int empty_total = LargeCatalogue;
  std::set<int> failing_pages;
  bool cancel_on_fetch = false;
  std::vector<int> requested;
  std::vector<core::SongQuery> queries;
  std::deque<int> random_values;
  std::vector<int> uppers;
  platform::CancellationSource source;
  // It has blanks around the text and 1999 ahead of 1980; the first test expects the store to send
  // what Normalize() makes of it.
  core::SongQuery query{1999, 1980, core::MakeList<std::string>({" Rock "}), 0, 80};
  // Declared last so that it is destroyed first: its lambdas hold this and use the members above.
  GameStore store{[this](core::SongQuery q, platform::CancellationToken t) { return FetchAsync(std::move(q), t); },
                  [this](int upper) { return Random(upper); }};
};

TEST_F(GameStoreTest, StartFetchesTheNormalisedQueryFromARandomPageOfTheRing) {
  pages[17] = Page({Card(1), Card(2), Card(3)});
  EXPECT_EQ(Start(2, 17), std::nullopt);
  EXPECT_THAT(requested, ElementsAre(17));
  EXPECT_EQ(uppers.front(), GameStore::PageCount);
  auto expected = query.Normalize();
  expected.Page = 17;
  EXPECT_EQ(core::ToString(queries.front()), core::ToString(expected));
  ASSERT_NE(store.Session(), nullptr);
  EXPECT_TRUE(store.HasActiveGame());
}

// The first draw of 0 swaps the last card with the first, giving 3 2 1; the second swaps the
// middle one with the first, giving 2 3 1. The bounds 64, 3 and 2 belong to the start page and
// these two swaps.
TEST_F(GameStoreTest, EachPageIsShuffledWithTheSharedGenerator) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  Start(1, 0);
  // Fisher-Yates with every draw 0 turns 1 2 3 into 2 3 1; the player is dealt the first.
  EXPECT_THAT(uppers, ElementsAre(64, 3, 2));
  EXPECT_EQ(store.Session()->Players()[0]->Cards()[0].SongId, Card(2).Song->Id);
  EXPECT_EQ(store.Session()->DrawNext()->Song->Id, Card(3).Song->Id);
}

TEST_F(GameStoreTest, FillWrapsFromTheLastPageToTheFirst) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  EXPECT_EQ(Start(2, 62), std::nullopt);
  EXPECT_THAT(requested, ElementsAre(62, 63, 0));
}

// One card is dealt and one drawn, which leaves one queued. Page 1 is empty, page 2 has a seen
// song and one without a year, and page 3 is empty, so the refill gives up for now with 60 pages
// unread.
TEST_F(GameStoreTest, RefillEndsAfterThreePagesThatAddNothing) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  pages[2] = Page({Card(1), Card(4, std::nullopt)});
  Start(1, 0);
  store.Session()->DrawNext();
  Refill();
  EXPECT_THAT(requested, ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(store.Session()->QueuedCount(), 1);
  EXPECT_FALSE(store.Exhausted());
}

// A start is not bound by the three fruitless pages that end a refill: it walks all 64 before
// giving up, and the session set earlier stays in place.
TEST_F(GameStoreTest, StartSaysNotEnoughSongsOnlyOnceTheCatalogueIsUsedUp) {
  pages[10] = Page({Card(1, std::nullopt), Card(2, std::nullopt)});
  auto previous = std::make_shared<core::GameSession>(core::GameMode::Party, Players(1), 10, 0);
  store.SetSession(previous);
  EXPECT_EQ(Start(2, 10), std::string(GameStore::NotEnoughSongsMessage));
  EXPECT_EQ(requested.size(), 64u);
  EXPECT_EQ(store.Session(), previous);
  EXPECT_TRUE(store.Exhausted());
}

// One store starts 64 times over the same twelve songs, so each start must forget what earlier
// games saw. Page 63 is empty, but its total of 320 means four pages, so the walk goes on at 63 %
// 4 = 3.
TEST_F(GameStoreTest, StartFromEveryPageOfASmallCatalogueDeals) {
  for (int page = 0; page < 4; ++page)
    pages[page] = Page({Card(3 * page + 1), Card(3 * page + 2), Card(3 * page + 3)}, 320);
  empty_total = 320;
  for (int start_page = 0; start_page < GameStore::PageCount; ++start_page) {
    SCOPED_TRACE(start_page);
    requested.clear();
    EXPECT_EQ(Start(2, start_page), std::nullopt);
    EXPECT_EQ(requested.front(), start_page);
    EXPECT_LE(requested.size(), 2u) << "a start past the end moves into the four pages at once";
  }
}

TEST_F(GameStoreTest, SmallCatalogueRingWrapsAtItsLastPageAndIsUsedUpAfterIt) {
  pages[1] = Page({Card(1), Card(2), Card(3)}, 240);
  pages[2] = Page({Card(4)}, 240);
  pages[0] = Page({Card(5)}, 240);
  empty_total = 240;
  Start(2, 41);  // 41 lies past the three pages; 41 % 3 is page 2.
  EXPECT_THAT(requested, ElementsAre(41, 2, 0, 1));
  // Pages 2, 0 and 1 bring 1 + 1 + 3 songs; two are dealt and three stay queued.
  EXPECT_EQ(store.Session()->QueuedCount(), 3);
  Refill();
  EXPECT_TRUE(store.Exhausted());
  EXPECT_EQ(requested.size(), 4u);
}

// Two songs are too few for two players, though three are enough, so page 1 alone cannot start the
// game. Page 0 makes it five: two dealt, three queued.
TEST_F(GameStoreTest, StartGoesOnWhenTheFirstPageThatAddsIsTooSmallForTheDeal) {
  pages[0] = Page({Card(1), Card(2), Card(3)}, 82);
  pages[1] = Page({Card(4), Card(5)}, 82);
  EXPECT_EQ(Start(2, 1), std::nullopt);
  EXPECT_THAT(requested, ElementsAre(1, 0));
  EXPECT_EQ(store.Session()->QueuedCount(), 3);
}

TEST_F(GameStoreTest, RefillSkipsPagesOfSeenSongsAndStopsAtTheFirstThatAdds) {
  pages[0] = Page({Card(1), Card(2), Card(3), Card(4), Card(5)});
  pages[1] = Page({Card(1), Card(2), Card(9, std::nullopt)});
  pages[2] = Page({Card(3), Card(6)});
  pages[3] = Page({Card(7)});
  Start(2, 0);
  EXPECT_EQ(store.Session()->QueuedCount(), 3);
  // Page 1 adds nothing, as dealt songs count as seen and Card(9) has no year. Page 2 adds Card(6)
  // alone, and one new song is enough to end the walk.
  Refill();
  EXPECT_THAT(requested, ElementsAre(0, 1, 2));
  EXPECT_EQ(store.Session()->QueuedCount(), 4);
  Refill();
  EXPECT_THAT(requested, ElementsAre(0, 1, 2)) << "four songs queued are enough for two players";
}

TEST_F(GameStoreTest, CatalogueIsUsedUpWhenTheSeenSongsReachTheTotal) {
  pages[5] = Page({Card(1), Card(2), Card(3)}, 3);
  EXPECT_EQ(Start(2, 5), std::nullopt);
  EXPECT_TRUE(store.Exhausted());
  // This empties the queue, so the refill has every reason to fetch and is held back only by the
  // catalogue being used up.
  store.Session()->DrawNext();
  Refill();
  EXPECT_THAT(requested, ElementsAre(5));
}

TEST_F(GameStoreTest, EmptyCatalogueIsUsedUpAfterOneFetch) {
  empty_total = 0;
  EXPECT_EQ(Start(1, 30), std::string(GameStore::NotEnoughSongsMessage));
  EXPECT_THAT(requested, ElementsAre(30));
  EXPECT_TRUE(store.Exhausted());
}

TEST_F(GameStoreTest, EveryPageIsFetchedOnceAndThenTheGameIsExhausted) {
  // With nothing scripted this start walks pages 40 to 63 and then 0 to 39, which makes 39 the
  // last page asked for.
  Start(1, 40);
  auto game = std::make_shared<core::GameSession>(core::GameMode::Party, Players(1), 10, 0);
  while (!store.Exhausted()) platform::RunTask(loop, store.FillQueueAsync(game, source.Token()));
  ASSERT_EQ(requested.size(), 64u);
  EXPECT_EQ(std::set<int>(requested.begin(), requested.end()).size(), 64u);
  EXPECT_EQ(requested.back(), 39);
  store.SetSession(game);
  Refill();
  EXPECT_EQ(requested.size(), 64u);
}

// The position in the ring may move on only after a fetch has succeeded; otherwise page 1 would be
// passed over and Card(4) would never reach this game.
TEST_F(GameStoreTest, FailedFetchLeavesThePagingSoTheNextRefillAsksAgain) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  pages[1] = Page({Card(4)});
  Start(2, 0);
  failing_pages.insert(1);
  EXPECT_THROW(Refill(), ApiException);
  Refill();
  EXPECT_THAT(requested, ElementsAre(0, 1, 1));
  EXPECT_EQ(store.Session()->QueuedCount(), 2);
}

TEST_F(GameStoreTest, CancelledFetchChangesNothing) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  pages[1] = Page({Card(4)});
  Start(2, 0);
  cancel_on_fetch = true;
  EXPECT_THROW(Refill(), platform::OperationCanceledException);
  EXPECT_EQ(store.Session()->QueuedCount(), 1);
  // A cancelled source stays cancelled, so the retry needs a new one.
  source = platform::CancellationSource();
  cancel_on_fetch = false;
  Refill();
  EXPECT_THAT(requested, ElementsAre(0, 1, 1));
}

// The exhausted flag left by the first start serves as a marker: a refused start that had already
// begun to reset the catalogue state would have cleared it.
TEST_F(GameStoreTest, BadPlayersFaultTheStartBeforeAnythingChanges) {
  empty_total = 0;
  Start(1, 0);
  ASSERT_TRUE(store.Exhausted());
  EXPECT_THROW(Start(2, 0, core::GameMode::Solo), core::ArgumentException);
  EXPECT_THROW(Start(0, 0), core::ArgumentException);
  EXPECT_TRUE(store.Exhausted());
  EXPECT_THAT(requested, ElementsAre(0));
}

TEST_F(GameStoreTest, ResetDropsTheGameAndItsFlagsButNotTheCatalogueState) {
  pages[0] = Page({Card(1), Card(2)}, 2);
  Start(1, 0);
  store.SetOutOfSongs(true);
  store.SetSuspended(true);
  store.Reset();
  EXPECT_EQ(store.Session(), nullptr);
  EXPECT_FALSE(store.HasActiveGame());
  EXPECT_FALSE(store.OutOfSongs());
  EXPECT_FALSE(store.Suspended());
  EXPECT_TRUE(store.Exhausted());
  // Page 0 now reports 5120 songs instead of 2, so the next start finds a catalogue that two songs
  // do not use up.
  pages[0] = Page({Card(1), Card(2)});
  store.SetSuspended(true);
  Start(1, 0);
  EXPECT_FALSE(store.Exhausted());
  EXPECT_TRUE(store.Suspended()) << "a start leaves the suspended flag alone";
}

TEST_F(GameStoreTest, FinishedGameIsNoActiveGame) {
  pages[0] = Page({Card(1), Card(2), Card(3)});
  Start(2, 0);
  store.Session()->Finish();
  EXPECT_FALSE(store.HasActiveGame());
  EXPECT_NE(store.Session(), nullptr);
}

}  // namespace
}  // namespace cantivale::app
