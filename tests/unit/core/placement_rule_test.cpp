#include "core/errors.hpp"
#include "core/game_session.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace cantivale::core {
namespace {

struct PlacementCase {
  std::vector<int> years;
  int year;
  int position;
  bool correct;
};

TEST(PlacementRule, AcceptsExactlyTheGapsWhereTheYearFits) {
  const std::vector<int> y8090{1980, 1990};
  const std::vector<PlacementCase> cases = {
      {y8090, 1980, 1, true},        {y8090, 1985, 1, true},        {y8090, 1990, 1, true},
      {y8090, 1979, 1, false},       {y8090, 1991, 1, false},       {y8090, 1950, 0, true},
      {y8090, 1980, 0, true},        {y8090, 1981, 0, false},       {y8090, 1990, 2, true},
      {y8090, 2020, 2, true},        {y8090, 1989, 2, false},       {{}, 1234, 0, true},
      {{1990, 1990}, 1990, 0, true}, {{1990, 1990}, 1990, 1, true}, {{1990, 1990}, 1990, 2, true},
      {y8090, 1985, -1, false},      {y8090, 1985, 3, false},       {{}, 1985, 1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameSession::IsCorrectPlacement(c.years, c.year, c.position), c.correct)
        << "year " << c.year << " at gap " << c.position << " of " << c.years.size() << " cards";
  }
}

TEST(PlacementRule, AddCardSortedGoesAfterCardsOfTheSameYear) {
  Player player("p1", "Ann", std::nullopt);
  player.AddCardSorted({{}, "first", {}, 1990});
  player.AddCardSorted({{}, "early", {}, 1970});
  player.AddCardSorted({{}, "second", {}, 1990});
  player.AddCardSorted({{}, "late", {}, 2000});
  std::vector<Text> artists;
  for (const auto& card : player.Cards()) artists.push_back(card.Artist);
  EXPECT_EQ(artists, (std::vector<Text>{"early", "first", "second", "late"}));
}

TEST(PlacementRule, InsertCardRejectsAPositionOutsideTheTimeline) {
  Player player("p1", "Ann", std::nullopt);
  EXPECT_THROW(player.InsertCard({{}, {}, {}, 1990}, 1), ArgumentOutOfRangeException);
  player.InsertCard({{}, {}, {}, 1990}, 0);
  EXPECT_EQ(player.CardCount(), 1);
}

TEST(PlacementRule, ResultComparesItsPlayerByIdentityAndShowsItInItsText) {
  auto ann = std::make_shared<Player>("p1", "Ann", std::nullopt);
  auto twin = std::make_shared<Player>("p1", "Ann", std::nullopt);
  PlacementResult result{ann, {{}, "ABBA", "Waterloo", 1974}, 0, true};
  EXPECT_EQ(result, (PlacementResult{ann, result.Card, 0, true}));
  EXPECT_NE(result, (PlacementResult{twin, result.Card, 0, true}));
  EXPECT_EQ(ToString(result),
            "PlacementResult { Player = Player(p1, Ann), Card = TimelineCard { SongId = "
            "00000000-0000-0000-0000-000000000000, Artist = ABBA, Title = Waterloo, Year = 1974 }, "
            "Position = 0, Correct = True }");
}

}  // namespace
}  // namespace cantivale::core
