#include "app/game/game_store.hpp"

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

platform::Task<core::Text> GameStore::StartAsync(bool solo, std::vector<std::shared_ptr<core::Player>> players,
                                                 core::SongQuery query, int targetCards, int maxMistakes,
                                                 platform::CancellationToken token) {
  auto game = std::make_shared<core::GameSession>(solo ? core::GameMode::Solo : core::GameMode::Party,
                                                  std::move(players), targetCards, maxMistakes);
  query_ = query.Normalize();
  next_page_ = random_(PageCount);
  pages_left_ = PageCount;
  exhausted_ = false;
  out_of_songs_ = false;
  co_await FillQueueAsync(game, token);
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
    auto batch = co_await pages_(std::move(page_query), token);
    token.ThrowIfCancellationRequested();
    next_page_ = (next_page_ + 1) % PageCount;
    --pages_left_;
    auto cards = Shuffled(batch);
    int added = session->EnqueueSongs(cards);
    if (static_cast<long long>(session->SeenSongIds().size()) >= batch.Total) {
      exhausted_ = true;
      co_return;
    }
    if (added > 0) co_return;
  }
  if (pages_left_ == 0) exhausted_ = true;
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
  for (int i = static_cast<int>(cards.size()) - 1; i > 0; --i) std::swap(cards[i], cards[random_(i + 1)]);
  return cards;
}

}  // namespace cantivale::app
