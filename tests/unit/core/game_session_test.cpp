#include "core/game_session.hpp"

#include "core/errors.hpp"
#include "tests/unit/core/game_test_support.hpp"

#include <gtest/gtest.h>

namespace cantivale::core {
namespace {

using test_support::GameBuilder;

TEST(GameSessionSetup, ClampsTargetAndTurnsNegativeMistakeLimitIntoNone) {
  struct Case {
    int target, mistakes, expected_target, expected_mistakes;
  };
  for (auto c : {Case{1, -2, 3, 0}, Case{50, 3, 30, 3}, Case{10, 0, 10, 0}, Case{3, 100, 3, 100}}) {
    GameSession game(GameMode::Solo, GameBuilder::Seats(1), c.target, c.mistakes);
    EXPECT_EQ(game.TargetCards(), c.expected_target) << c.target;
    EXPECT_EQ(game.MaxMistakes(), c.expected_mistakes) << c.mistakes;
    EXPECT_EQ(game.HasNoMistakeLimit(), c.expected_mistakes == 0);
  }
  EXPECT_TRUE(GameSession(GameMode::Party, GameBuilder::Seats(1), 10, 3).HasNoMistakeLimit());
}

TEST(GameSessionSetup, RejectsPlayerListsTheModeCannotSeat) {
  struct Case {
    GameMode mode;
    std::vector<std::shared_ptr<Player>> players;
  };
  auto with_null = GameBuilder::Seats(2);
  with_null.push_back(nullptr);
  for (const auto& c : {Case{GameMode::Party, {}}, Case{GameMode::Party, GameBuilder::Seats(11)},
                        Case{GameMode::Solo, GameBuilder::Seats(2)}, Case{GameMode::Party, with_null}}) {
    try {
      GameSession game(c.mode, c.players, 10, 0);
      ADD_FAILURE() << c.players.size() << " players accepted";
    } catch (const ArgumentException& e) {
      EXPECT_EQ(e.ParamName(), "players");
    }
  }
  EXPECT_NO_THROW(GameSession(GameMode::Party, GameBuilder::Seats(10), 10, 0));
  EXPECT_NO_THROW(GameSession(GameMode::Party, GameBuilder::Seats(1), 10, 0));
}

TEST(GameSessionSetup, StartsInSetupWithTheGivenSeatsInOrder) {
  auto seats = GameBuilder::Seats(3);
  GameSession game(GameMode::Party, seats, 10, 0);
  EXPECT_EQ(game.Players(), seats);
  EXPECT_EQ(game.CurrentPlayer(), seats[0]);
  EXPECT_EQ(game.Phase(), GamePhase::Setup);
  EXPECT_EQ(game.Round(), 1);
  EXPECT_EQ(game.Winner(), nullptr);
}

TEST(GameSessionQueue, SkipsSongsWithoutYearOrMissingAndSongsSeenBefore) {
  GameBuilder builder;
  GameSession game(GameMode::Party, GameBuilder::Seats(2), 10, 0);
  auto songs = builder.Songs({1980, std::nullopt, 1990});
  SongCard missing{"card-missing", std::nullopt};

  EXPECT_EQ(game.EnqueueSongs(std::vector{songs[0], songs[1], songs[2], songs[0], missing}), 2);
  EXPECT_EQ(game.QueuedCount(), 2);
  EXPECT_EQ(game.SeenSongIds(), (SongIdSet{songs[0].Song->Id, songs[2].Song->Id}));
  EXPECT_EQ(game.EnqueueSongs(songs), 0);

  auto dated = songs[1];
  dated.Song->Year = 2001;
  EXPECT_EQ(game.EnqueueSongs(std::vector{dated}), 1) << "an undated song was never seen";
}

TEST(GameSessionQueue, NeverQueuesASongThatWasDealtDrawnOrSkipped) {
  GameBuilder builder;
  auto songs = builder.Songs({1980, 1990, 2000});
  GameSession game(GameMode::Party, GameBuilder::Seats(1), 10, 0);
  game.EnqueueSongs(songs);
  ASSERT_TRUE(game.TryStart());
  game.DrawNext();
  game.SkipSong();
  ASSERT_EQ(game.QueuedCount(), 0);
  EXPECT_EQ(game.EnqueueSongs(songs), 0);
}

TEST(GameSessionQueue, NeedsMoreSongsBelowTwiceThePlayersAndAtLeastTwo) {
  struct Case {
    int players, queued;
    bool needs_more;
  };
  for (auto c : {Case{1, 1, true}, Case{1, 2, false}, Case{4, 7, true}, Case{4, 8, false}}) {
    GameBuilder builder;
    GameSession game(GameMode::Party, GameBuilder::Seats(c.players), 10, 0);
    game.EnqueueSongs(builder.Songs(std::vector<std::optional<int>>(c.queued, 1990)));
    EXPECT_EQ(game.NeedsMoreSongs(), c.needs_more) << c.players << " players, " << c.queued << " queued";
  }
}

TEST(GameSessionStart, NeedsOneSongMoreThanPlayersThenDealsOneCardEach) {
  GameBuilder builder;
  auto seats = GameBuilder::Seats(3);
  GameSession game(GameMode::Party, seats, 10, 0);
  game.EnqueueSongs(builder.Songs({1990, 1980, 1970}));
  EXPECT_FALSE(game.TryStart());
  EXPECT_EQ(game.Phase(), GamePhase::Setup);
  EXPECT_EQ(game.QueuedCount(), 3);

  game.EnqueueSongs(builder.Songs({1960}));
  EXPECT_TRUE(game.TryStart());
  EXPECT_EQ(game.Phase(), GamePhase::ReadyToDraw);
  EXPECT_EQ(game.QueuedCount(), 1);
  EXPECT_EQ(seats[0]->Cards().at(0).Year, 1990);
  EXPECT_EQ(seats[2]->Cards().at(0).Year, 1970);
  for (const auto& p : seats) EXPECT_EQ(p->CardCount(), 1);

  EXPECT_THROW(game.TryStart(), InvalidOperationException);
}

}  // namespace
}  // namespace cantivale::core
