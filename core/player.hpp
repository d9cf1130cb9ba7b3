// One player of a game: who they are, their timeline of cards in year order,
// and their counters. A player is an object with identity: the session, the
// screens and the placement results all refer to the same instance.
//
//   auto ann = std::make_shared<Player>("p1", "Ann", std::nullopt);
//   ann->AddCardSorted(card);   // keeps Cards() in order of Year
#pragma once

#include "core/timeline_card.hpp"
#include "core/value_types.hpp"

#include <string>
#include <vector>

namespace cantivale::core {

class GameSession;

class Player {
 public:
  Player(std::string id, std::string name, Text photoFile);

  // The timeline, always in order of Year.
  const std::vector<TimelineCard>& Cards() const { return cards_; }
  const std::string& Id() const { return id_; }
  const std::string& Name() const { return name_; }
  const Text& PhotoFile() const { return photo_file_; }
  int Mistakes() const { return mistakes_; }
  int Turns() const { return turns_; }
  int CardCount() const { return static_cast<int>(cards_.size()); }

  // Inserts the card before the card now at `position` (0 to CardCount()).
  void InsertCard(TimelineCard card, int position);
  // Inserts the card after every card of the same or an earlier year.
  void AddCardSorted(TimelineCard card);

 private:
  friend class GameSession;
  // Counts one placement, and a mistake when it was wrong.
  void CountPlacement(bool correct);

  std::vector<TimelineCard> cards_;
  std::string id_;
  std::string name_;
  Text photo_file_;
  int mistakes_ = 0;
  int turns_ = 0;
};

// The player's text inside a record's text form.
std::string ObjectText(const Player& player);

}  // namespace cantivale::core
