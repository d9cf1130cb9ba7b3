/*
 * Runs a game as a state machine: each turn operation checks the phase, does its work and sets the
 * next phase. Songs pass from the queue to the current song and, when placed correctly, into the
 * current player's timeline. The set of seen ids outlives the queue, so a played or skipped song
 * cannot return. Finished is final, and SetWinner is the step that enters it.
 */
#include "core/game_session.hpp"

#include "core/errors.hpp"

#include <algorithm>
#include <string>

namespace cantivale::core {

namespace {

const char* const kPlayersParam = "players";

int ClampTarget(int target) {
  return std::clamp(target, GameSession::FewestTargetCards, GameSession::MostTargetCards);
}

bool HasYear(const SongCard& card) { return card.Song && card.Song->Year; }

}  // namespace

GameSession::GameSession(GameMode mode, std::vector<std::shared_ptr<Player>> players, int targetCards,
                         int maxMistakes)
    : mode_(mode),
      target_cards_(ClampTarget(targetCards)),
      max_mistakes_(std::max(maxMistakes, 0)),
      players_(std::move(players)) {
  // CurrentPlayer and the modulo in EndTurn rely on there being at least one player.
  if (players_.empty()) throw ArgumentException("A game needs at least one player.", kPlayersParam);
  if (mode_ == GameMode::Solo && players_.size() != 1) {
    throw ArgumentException("A solo game needs exactly one player.", kPlayersParam);
  }
  if (players_.size() > MostPlayers) {
    throw ArgumentException("A game has at most " + std::to_string(MostPlayers) + " players.", kPlayersParam);
  }
  if (std::ranges::find(players_, nullptr) != players_.end()) throw ArgumentNullException(kPlayersParam);
}

bool GameSession::NeedsMoreSongs() const {
  // With four players the threshold is 8, so 7 queued songs give true.
  return QueuedCount() < std::max(2, 2 * static_cast<int>(players_.size()));
}

int GameSession::EnqueueSongs(std::span<const SongCard> cards) {
  int queued = 0;
  for (const SongCard& card : cards) {
    // The year is tested first, so a card without one does not use up its id, and a later card
    // with the same id and a year can still enter.
    if (!HasYear(card) || !seen_song_ids_.insert(card.Song->Id).second) continue;
    queue_.push_back(card);
    ++queued;
  }
  return queued;
}

bool GameSession::TryStart() {
  if (phase_ != GamePhase::Setup) throw InvalidOperationException("The game has already started.");
  // Three players need four songs: three are dealt and one is left for the first draw.
  if (queue_.size() < players_.size() + 1) return false;
  for (const auto& player : players_) player->AddCardSorted(CreateCard(TakeNextSong()));
  phase_ = GamePhase::ReadyToDraw;
  return true;
}

std::optional<SongCard> GameSession::DrawNext() {
  EnsurePhase(GamePhase::ReadyToDraw);
  // The phase stays ReadyToDraw, so the caller can queue songs and draw again.
  if (queue_.empty()) return std::nullopt;
  current_song_ = TakeNextSong();
  last_result_.reset();
  phase_ = GamePhase::Guessing;
  return current_song_;
}

std::optional<SongCard> GameSession::SkipSong() {
  EnsurePhase(GamePhase::Guessing);
  if (queue_.empty()) {
    current_song_.reset();
    phase_ = GamePhase::ReadyToDraw;
  } else {
    current_song_ = TakeNextSong();
  }
  return current_song_;
}

PlacementResult GameSession::Place(int position) {
  EnsurePhase(GamePhase::Guessing);
  const auto& player = CurrentPlayer();
  // A timeline of three cards has four gaps, 0 to 3; the last one lies after the final card.
  if (position < 0 || position > player->CardCount()) {
    throw ArgumentOutOfRangeException("position", "The position must lie between 0 and the player's card count.");
  }
  TimelineCard card = CreateCard(*current_song_);
  std::vector<int> years;
  for (const TimelineCard& c : player->Cards()) years.push_back(c.Year);
  bool correct = IsCorrectPlacement(years, card.Year, position);

  player->CountPlacement(correct);
  // A wrongly placed card does not join the timeline, but the result still carries it.
  if (correct) player->InsertCard(card, position);
  last_result_ = PlacementResult{player, card, position, correct};
  phase_ = GamePhase::Revealed;

  // Tested after the insertion, so the new card counts, and after Revealed is set, which SetWinner
  // replaces by Finished. Reaching the target comes before the mistake limit.
  if (player->CardCount() >= target_cards_) {
    SetWinner(player);
  } else if (!HasNoMistakeLimit() && player->Mistakes() >= max_mistakes_) {
    // Running out of mistakes ends the game without a winner.
    SetWinner(nullptr);
  }
  return *last_result_;
}

void GameSession::EndTurn() {
  if (phase_ == GamePhase::Finished) return;
  EnsurePhase(GamePhase::Revealed);
  current_song_.reset();
  // With three players, seat 2 is followed by seat 0, and that wrap starts a new round.
  current_player_index_ = (current_player_index_ + 1) % static_cast<int>(players_.size());
  if (current_player_index_ == 0) ++round_;
  phase_ = GamePhase::ReadyToDraw;
}

bool GameSession::HasNoMistakeLimit() const { return mode_ != GameMode::Solo || max_mistakes_ == 0; }

void GameSession::EnsurePhase(GamePhase expected) const {
  if (phase_ == expected) return;
  throw InvalidOperationException("The game must be in phase " + ToString(expected) + ", but it is in phase " +
                                  ToString(phase_) + ".");
}

TimelineCard GameSession::CreateCard(const SongCard& card) {
  if (!HasYear(card)) throw InvalidOperationException("The song has no release year.");
  const Song& song = *card.Song;
  return TimelineCard{song.Id, song.Artist, song.Title, *song.Year};
}

void GameSession::SetWinner(std::shared_ptr<Player> player) {
  winner_ = std::move(player);
  phase_ = GamePhase::Finished;
}

// The queue must not be empty; TryStart, DrawNext and SkipSong test this before they call.
SongCard GameSession::TakeNextSong() {
  SongCard next = std::move(queue_.front());
  queue_.pop_front();
  return next;
}

}  // namespace cantivale::core
