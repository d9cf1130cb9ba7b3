// The running game of the game mode, kept for the whole run of the app so a
// game survives leaving the game page, and the feeding of its song queue from
// the catalogue. Catalogue pages 0 to 63 form a ring: a game starts at a
// random page and takes the following ones, each at most once per game; one
// fill fetches at most three pages and stops at the first that adds a song.
// Once a reply tells how many songs match, the ring shrinks to the pages
// those songs fill, so a small catalogue is not searched through empty pages.
//
//   GameStore store(api, GameStore::SharedRandom());
//   if (auto message = co_await store.StartAsync(core::GameMode::Party, players, query, 10, 0, token)) show(*message);
//   co_await store.RefillIfNeededAsync(token);  // before every draw and skip
//   store.Session()->DrawNext();
#pragma once

#include <bitset>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/game_session.hpp"
#include "core/player.hpp"
#include "core/song_batch.hpp"
#include "core/song_query.hpp"
#include "core/value_types.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::app {

class ApiClient;

class GameStore {
 public:
  // A uniform draw from 0 to upper - 1.
  using RandomInt = std::function<int(int upper)>;
  // One catalogue page of the query; the backend client's song-page request.
  using SongPageSource = std::function<platform::Task<core::SongBatch>(core::SongQuery, platform::CancellationToken)>;

  static constexpr int PageCount = 64;
  static constexpr int MostPagesPerFill = 3;
  static constexpr std::string_view NotEnoughSongsMessage =
      "Not enough songs match these settings to deal every player a card. Widen the years or pick more tags.";

  // The app's shared random generator.
  static RandomInt SharedRandom();

  GameStore(std::shared_ptr<ApiClient> api, RandomInt random);
  GameStore(SongPageSource pages, RandomInt random);

  // Nothing when the game started, else the not-enough-songs message, given
  // only once the catalogue is used up. A failing or cancelled page fetch
  // faults the task; Session stays as it was.
  platform::Task<core::Text> StartAsync(core::GameMode mode, std::vector<std::shared_ptr<core::Player>> players,
                                        core::SongQuery query, int targetCards, int maxMistakes,
                                        platform::CancellationToken token);
  // Tops the running game's queue up when it runs low and the catalogue is not used up.
  platform::Task<void> RefillIfNeededAsync(platform::CancellationToken token);
  // Fetches one to three pages into the game's queue.
  platform::Task<void> FillQueueAsync(std::shared_ptr<core::GameSession> session, platform::CancellationToken token);

  // A game is present and neither in set-up nor finished.
  bool HasActiveGame() const;
  // Drops the game and its two flags; the catalogue state stays until the next start.
  void Reset();

  const std::shared_ptr<core::GameSession>& Session() const { return session_; }
  void SetSession(std::shared_ptr<core::GameSession> session) { session_ = std::move(session); }
  bool Exhausted() const { return exhausted_; }
  void SetExhausted(bool exhausted) { exhausted_ = exhausted; }
  bool OutOfSongs() const { return out_of_songs_; }
  void SetOutOfSongs(bool out_of_songs) { out_of_songs_ = out_of_songs; }
  bool Suspended() const { return suspended_; }
  void SetSuspended(bool suspended) { suspended_ = suspended; }

 private:
  // The batch's cards in a uniformly random order.
  std::vector<core::SongCard> Shuffled(const core::SongBatch& batch);
  // Marks the page fetched and moves to the next page of the ring that the
  // reply's total fills, skipping pages already fetched.
  void AdvancePast(int page, int total);
  int RingPages(int total) const;

  SongPageSource pages_;
  RandomInt random_;
  core::SongQuery query_{std::nullopt, std::nullopt, nullptr, 0, 80};
  std::shared_ptr<core::GameSession> session_;
  int next_page_ = 0;
  int pages_left_ = 0;
  std::bitset<PageCount> fetched_;
  bool exhausted_ = false;
  bool out_of_songs_ = false;
  bool suspended_ = false;
};

}  // namespace cantivale::app
