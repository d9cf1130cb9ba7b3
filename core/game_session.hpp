// The rules and state of one song-timeline game, in memory: players and their
// timelines, the queue of songs still to play, whose turn it is, the phase of
// the turn, the round and the winner. No I/O; used from one thread.
//
//   GameSession game(GameMode::Party, players, 10, 0);
//   game.EnqueueSongs(batch);       // any time; a song id enters only once
//   if (game.TryStart()) {          // deals one card to each player
//     game.DrawNext();              // ReadyToDraw -> Guessing
//     game.Place(gap);              // Guessing -> Revealed (or Finished)
//     game.EndTurn();               // Revealed -> ReadyToDraw, next player
//   }
#pragma once

#include "core/game_mode.hpp"
#include "core/game_phase.hpp"
#include "core/placement_result.hpp"
#include "core/player.hpp"
#include "core/song_card.hpp"
#include "core/timeline_card.hpp"
#include "core/value_types.hpp"

#include <boost/container_hash/hash.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

namespace cantivale::core {

using SongIdSet = std::unordered_set<Guid, boost::hash<Guid>>;

class GameSession {
 public:
  // The limits of a game, the one source for its set-up and the screen that edits it.
  static constexpr int MostPlayers = 10;
  static constexpr int FewestTargetCards = 3;
  static constexpr int MostTargetCards = 30;
  // The highest solo mistake limit a game is set up with; the session itself takes any.
  static constexpr int MostMistakes = 10;
  // Seats of a game of the mode: one in solo, up to MostPlayers in party.
  static constexpr int MostPlayersOf(GameMode mode) { return mode == GameMode::Solo ? 1 : MostPlayers; }

  // Throws ArgumentException ("players") for no players, more than ten, a null
  // entry, or a solo game without exactly one player. The target is clamped to
  // 3..30 and a negative mistake limit becomes 0 (no limit).
  GameSession(GameMode mode, std::vector<std::shared_ptr<Player>> players, int targetCards, int maxMistakes);

  GameMode Mode() const { return mode_; }
  int TargetCards() const { return target_cards_; }
  // The solo mistake limit; 0 means none.
  int MaxMistakes() const { return max_mistakes_; }
  // In seat order.
  const std::vector<std::shared_ptr<Player>>& Players() const { return players_; }
  int CurrentPlayerIndex() const { return current_player_index_; }
  const std::shared_ptr<Player>& CurrentPlayer() const { return players_[current_player_index_]; }
  GamePhase Phase() const { return phase_; }
  const std::optional<SongCard>& CurrentSong() const { return current_song_; }
  const std::optional<PlacementResult>& LastResult() const { return last_result_; }
  // Null until the game ends with a winner.
  const std::shared_ptr<Player>& Winner() const { return winner_; }
  int Round() const { return round_; }
  int QueuedCount() const { return static_cast<int>(queue_.size()); }
  // Every song id ever accepted into the queue.
  const SongIdSet& SeenSongIds() const { return seen_song_ids_; }

  // True while fewer than max(2, twice the players) songs are queued.
  bool NeedsMoreSongs() const;
  // Queues the cards, in order, whose song has a year and an id not seen
  // before; returns how many were queued. Allowed in every phase.
  int EnqueueSongs(std::span<const SongCard> cards);
  // Deals one card to each player when at least one more song than players is
  // queued; false (nothing changes) otherwise. Only in Setup.
  bool TryStart();
  // The next song for the current player, or nothing when the queue is empty.
  std::optional<SongCard> DrawNext();
  // Replaces an unplayable current song by the next one; with an empty queue
  // returns nothing and goes back to ReadyToDraw.
  std::optional<SongCard> SkipSong();
  // Places the current song into gap `position` of the current player's timeline.
  PlacementResult Place(int position);
  // Passes the turn to the next seat; does nothing once the game is finished.
  void EndTurn();
  // Ends the game now; in party mode a strict leader in cards wins.
  void Finish();
  // The players by cards (most first), then mistakes (fewest first), then seat.
  std::vector<std::shared_ptr<Player>> GetStandings() const;
  bool HasNoMistakeLimit() const;

  // True when a card of `year` belongs in gap `position` of a timeline with
  // `years` in order; a card of an equal year fits on either side.
  static bool IsCorrectPlacement(std::span<const int> years, int year, int position);

 private:
  void EnsurePhase(GamePhase expected) const;
  static TimelineCard CreateCard(const SongCard& card);
  void SetWinner(std::shared_ptr<Player> player);
  SongCard TakeNextSong();

  GameMode mode_;
  int target_cards_;
  int max_mistakes_;
  std::vector<std::shared_ptr<Player>> players_;
  int current_player_index_ = 0;
  GamePhase phase_ = GamePhase::Setup;
  std::optional<SongCard> current_song_;
  std::optional<PlacementResult> last_result_;
  std::shared_ptr<Player> winner_;
  int round_ = 1;
  std::deque<SongCard> queue_;
  SongIdSet seen_song_ids_;
};

}  // namespace cantivale::core
