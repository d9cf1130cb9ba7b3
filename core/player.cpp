/*
 * Maintains a player's timeline and counters. AddCardSorted finds the place by year itself,
 * whereas InsertCard checks only the range, so its caller must choose a position that keeps the
 * year order.
 */
#include "core/player.hpp"

#include "core/errors.hpp"

#include <algorithm>

namespace cantivale::core {

Player::Player(std::string id, std::string name, Text photoFile)
    : id_(std::move(id)), name_(std::move(name)), photo_file_(std::move(photoFile)) {}

void Player::InsertCard(TimelineCard card, int position) {
  if (position < 0 || position > CardCount()) {
    throw ArgumentOutOfRangeException("position", "The position must lie between 0 and the number of cards.");
  }
  cards_.insert(cards_.begin() + position, std::move(card));
}

void Player::AddCardSorted(TimelineCard card) {
  // The search reads card.Year, so it must finish before the card is moved. With 1970, 1980 and
  // 1990 present, a new 1980 card goes to index 2; if no card is later, it is appended.
  auto later = std::find_if(cards_.begin(), cards_.end(), [&](const TimelineCard& c) { return c.Year > card.Year; });
  cards_.insert(later, std::move(card));
}

void Player::CountPlacement(bool correct) {
  ++turns_;
  if (!correct) ++mistakes_;
}

std::string ObjectText(const Player& player) { return "Player(" + player.Id() + ", " + player.Name() + ")"; }

}  // namespace cantivale::core
