/*
 * Supplies a game with songs by walking a ring of catalogue pages. StartAsync resets the walk and
 * fills a new session before dealing; RefillIfNeededAsync later goes on from the position reached.
 * Both use FillQueueAsync, which fetches a page, lets AdvancePast record it and choose the next,
 * then queues the shuffled cards. The position is shared state read before the fetch and moved
 * after it, so fills must not overlap.
 */
#include "app/game/game_store.hpp"

#include <algorithm>
#include <random>
#include <utility>

#include "app/api/api_client.hpp"

namespace cantivale::app {

GameStore::RandomInt GameStore::SharedRandom() {
  return [](int upper) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, upper - 1)(engine);
  };
}

GameStore::GameStore(std::shared_ptr<ApiClient> api, RandomInt random)
    : GameStore(
          [api = std::move(api)](core::SongQuery query, platform::CancellationToken token) {
            return api->GetSongsAsync(std::move(query), std::move(token));
          },
          std::move(random)) {}

GameStore::GameStore(SongPageSource pages, RandomInt random) : pages_(std::move(pages)), random_(std::move(random)) {}

platform::Task<core::Text> GameStore::StartAsync(core::GameMode mode,
                                                 std::vector<std::shared_ptr<core::Player>> players,
                                                 core::SongQuery query, int targetCards, int maxMistakes,
                                                 platform::CancellationToken token) {
  auto game = std::make_shared<core::GameSession>(mode, std::move(players), targetCards, maxMistakes);
  query_ = query.Normalize();
  next_page_ = random_(PageCount);
  pages_left_ = PageCount;
  fetched_.reset();
  exhausted_ = false;
  out_of_songs_ = false;
  // A fill stops at the first page that adds a song, which may hold fewer
  // songs than the deal needs; the next pages may hold the rest.
  do {
    co_await FillQueueAsync(game, token);
  } while (!exhausted_ && game->QueuedCount() <= static_cast<int>(game->Players().size()));
  // With 4 players the loop goes on at 4 queued songs and stops at 5, or sooner when the catalogue
  // runs out, so TryStart has the last word.
  if (!game->TryStart()) co_return std::string(NotEnoughSongsMessage);
  session_ = std::move(game);
  co_return std::nullopt;
}

platform::Task<void> GameStore::RefillIfNeededAsync(platform::CancellationToken token) {
  if (!session_ || !session_->NeedsMoreSongs() || exhausted_) co_return;
  co_await FillQueueAsync(session_, std::move(token));
}

platform::Task<void> GameStore::FillQueueAsync(std::shared_ptr<core::GameSession> session,
                                               platform::CancellationToken token) {
  for (int attempts = 0; attempts < MostPagesPerFill && pages_left_ > 0; ++attempts) {
    auto page_query = query_;
    page_query.Page = next_page_;
    auto batch = co_await pages_(page_query, token);
    // Comes before AdvancePast so that a page whose fetch was cancelled is not counted as fetched.
    token.ThrowIfCancellationRequested();
    AdvancePast(page_query.Page, batch.Total);
    auto cards = Shuffled(batch);
    int added = session->EnqueueSongs(cards);
    if (static_cast<long long>(session->SeenSongIds().size()) >= batch.Total) {
      exhausted_ = true;
      co_return;
    }
    if (added > 0) co_return;
  }
  // A last page that added songs has already returned above, so the flag is then set by the next
  // fill, whose loop does not run at all.
  if (pages_left_ == 0) exhausted_ = true;
}

void GameStore::AdvancePast(int page, int total) {
  int ring = RingPages(total);
  if (page < ring) fetched_.set(page);
  // A start page past the end of the catalogue moves into the ring.
  int next = page < ring ? (page + 1) % ring : page % ring;
  // With 3 pages and a start at page 10, nothing is marked and the walk goes on at 10 % 3 = 1,
  // then 2, then 0. The step limit ends the search when every page is fetched.
  for (int step = 0; step < ring && fetched_.test(next); ++step) next = (next + 1) % ring;
  next_page_ = next;
  int fetched_in_ring = 0;
  for (int i = 0; i < ring; ++i) fetched_in_ring += fetched_.test(i) ? 1 : 0;
  pages_left_ = ring - fetched_in_ring;
}

int GameStore::RingPages(int total) const {
  // Rounds up: 200 songs at 80 a page give 3 pages. The lower bound of 1 keeps the caller's % ring
  // from dividing by zero, and the upper one keeps indexes inside fetched_.
  long long pages = (static_cast<long long>(total) + query_.PageSize - 1) / query_.PageSize;
  return static_cast<int>(std::clamp<long long>(pages, 1, PageCount));
}

bool GameStore::HasActiveGame() const {
  return session_ && session_->Phase() != core::GamePhase::Setup && session_->Phase() != core::GamePhase::Finished;
}

void GameStore::Reset() {
  session_.reset();
  out_of_songs_ = false;
  suspended_ = false;
}

std::vector<core::SongCard> GameStore::Shuffled(const core::SongBatch& batch) {
  std::vector<core::SongCard> cards = batch.Items ? *batch.Items : std::vector<core::SongCard>{};
  // The draw must include i itself, or a card could never keep its place and the order would not
  // be uniform.
  for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) std::swap(cards[i], cards[random_(i + 1)]);
  return cards;
}

}  // namespace cantivale::app
