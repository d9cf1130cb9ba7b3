#include "core/errors.hpp"
#include "core/game_session.hpp"
#include "tests/unit/core/game_test_support.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace cantivale::core {
namespace {

using test_support::GameBuilder;

// A started game whose players each hold one dealt card of the given years
// (in seat order) and whose queue then holds `songs`.
struct StartedGame {
  StartedGame(GameMode mode, int seats, int target, int max_mistakes, const std::vector<std::optional<int>>& dealt,
              const std::vector<std::optional<int>>& songs)
      : players(GameBuilder::Seats(seats)), game(mode, players, target, max_mistakes) {
    game.EnqueueSongs(builder.Songs(dealt));
    game.EnqueueSongs(builder.Songs(songs));
    if (!game.TryStart()) throw std::logic_error("not enough songs to start");
  }

  PlacementResult Turn(int gap) {
    game.DrawNext();
    return game.Place(gap);
  }

  GameBuilder builder;
  std::vector<std::shared_ptr<Player>> players;
  GameSession game;
};

std::vector<int> Years(const Player& player) {
  std::vector<int> years;
  for (const auto& card : player.Cards()) years.push_back(card.Year);
  return years;
}

TEST(GameSessionPlay, PartyGameIsWonByTheFirstPlayerToReachTheTarget) {
  StartedGame s(GameMode::Party, 2, 3, 5, {1980, 1990}, {1985, 2000, 1970, 1999});
  auto ann = s.players[0], bob = s.players[1];

  auto first = s.Turn(1);
  EXPECT_EQ(first, (PlacementResult{ann, first.Card, 1, true}));
  EXPECT_EQ(first.Card.Year, 1985);
  EXPECT_EQ(Years(*ann), (std::vector{1980, 1985}));
  s.game.EndTurn();
  EXPECT_EQ(s.game.LastResult(), first) << "the result stays until the next draw";
  EXPECT_EQ(s.game.CurrentSong(), std::nullopt);

  EXPECT_FALSE(s.Turn(0).Correct);
  EXPECT_EQ(bob->Mistakes(), 1);
  EXPECT_EQ(Years(*bob), (std::vector{1990}));
  s.game.EndTurn();
  EXPECT_EQ(s.game.CurrentPlayer(), ann);
  EXPECT_EQ(s.game.Round(), 2);

  EXPECT_TRUE(s.Turn(0).Correct);
  EXPECT_EQ(s.game.Phase(), GamePhase::Finished);
  EXPECT_EQ(s.game.Winner(), ann);
  EXPECT_EQ(ann->Turns(), 2);
  EXPECT_EQ(ann->Mistakes(), 0);

  s.game.EndTurn();
  s.game.Finish();
  EXPECT_EQ(s.game.Winner(), ann) << "a finished game stays as it ended";
  EXPECT_EQ(s.game.CurrentPlayer(), ann);
  EXPECT_THROW(s.game.DrawNext(), InvalidOperationException);
}

TEST(GameSessionPlay, SoloGameEndsWithoutWinnerAtTheMistakeLimit) {
  StartedGame s(GameMode::Solo, 1, 10, 3, {1990}, {1950, 1960, 1970, 1980});
  for (int turn = 1; turn <= 2; ++turn) {
    EXPECT_FALSE(s.Turn(1).Correct);
    EXPECT_EQ(s.game.Phase(), GamePhase::Revealed);
    s.game.EndTurn();
    EXPECT_EQ(s.game.Round(), turn + 1) << "every turn of a single player is a new round";
  }
  EXPECT_FALSE(s.Turn(1).Correct);
  EXPECT_EQ(s.game.Phase(), GamePhase::Finished);
  EXPECT_EQ(s.game.Winner(), nullptr);
  EXPECT_EQ(s.game.QueuedCount(), 1);
}

TEST(GameSessionPlay, SoloGameWithoutLimitIgnoresMistakesAndIsWonAtTheTarget) {
  StartedGame s(GameMode::Solo, 1, 3, 0, {1990}, {1950, 1960, 1970, 2000, 2010});
  for (int turn = 0; turn < 3; ++turn) {
    s.Turn(1);
    s.game.EndTurn();
  }
  EXPECT_EQ(s.players[0]->Mistakes(), 3);
  s.Turn(1);
  s.game.EndTurn();
  s.Turn(2);
  EXPECT_EQ(s.game.Phase(), GamePhase::Finished);
  EXPECT_EQ(s.game.Winner(), s.players[0]);
  EXPECT_EQ(Years(*s.players[0]), (std::vector{1990, 2000, 2010}));
}

TEST(GameSessionPlay, SameYearPlacementKeepsTheTimelineInOrder) {
  StartedGame s(GameMode::Party, 1, 10, 0, {1990}, {1990, 1990});
  EXPECT_TRUE(s.Turn(0).Correct);
  s.game.EndTurn();
  EXPECT_TRUE(s.Turn(1).Correct);
  EXPECT_EQ(Years(*s.players[0]), (std::vector{1990, 1990, 1990}));
}

TEST(GameSessionPlay, SkipReplacesTheSongWithoutCountingATurnUntilTheQueueRunsOut) {
  StartedGame s(GameMode::Party, 1, 10, 0, {1990}, {1950, 1960});
  auto drawn = s.game.DrawNext();
  auto replacement = s.game.SkipSong();
  ASSERT_TRUE(replacement);
  EXPECT_NE(replacement, drawn);
  EXPECT_EQ(s.game.CurrentSong(), replacement);
  EXPECT_EQ(s.game.Phase(), GamePhase::Guessing);

  EXPECT_EQ(s.game.SkipSong(), std::nullopt);
  EXPECT_EQ(s.game.Phase(), GamePhase::ReadyToDraw);
  EXPECT_EQ(s.game.CurrentSong(), std::nullopt);
  EXPECT_EQ(s.players[0]->Turns(), 0);

  EXPECT_EQ(s.game.DrawNext(), std::nullopt);
  EXPECT_EQ(s.game.Phase(), GamePhase::ReadyToDraw);
}

TEST(GameSessionPlay, PlaceOutsideTheTimelineFailsAndChangesNothing) {
  StartedGame s(GameMode::Party, 1, 10, 0, {1990}, {1950});
  s.game.DrawNext();
  for (int gap : {-1, 2}) EXPECT_THROW(s.game.Place(gap), ArgumentOutOfRangeException) << gap;
  EXPECT_EQ(s.game.Phase(), GamePhase::Guessing);
  EXPECT_EQ(s.players[0]->Turns(), 0);
  EXPECT_TRUE(s.game.Place(0).Correct);
}

TEST(GameSessionPlay, CallsInTheWrongPhaseNameExpectedAndActualPhase) {
  struct Case {
    const char* call;
    std::function<void(GameSession&)> act;
    GamePhase phase;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"DrawNext", [](GameSession& g) { g.DrawNext(); }, GamePhase::Setup, "ReadyToDraw"},
      {"DrawNext", [](GameSession& g) { g.DrawNext(); }, GamePhase::Guessing, "ReadyToDraw"},
      {"SkipSong", [](GameSession& g) { g.SkipSong(); }, GamePhase::ReadyToDraw, "Guessing"},
      {"Place", [](GameSession& g) { g.Place(0); }, GamePhase::Revealed, "Guessing"},
      {"EndTurn", [](GameSession& g) { g.EndTurn(); }, GamePhase::Guessing, "Revealed"},
      {"EndTurn", [](GameSession& g) { g.EndTurn(); }, GamePhase::Setup, "Revealed"},
  };
  for (const auto& c : cases) {
    StartedGame s(GameMode::Party, 2, 10, 0, {1990, 1990}, {1950, 1960});
    GameSession setup(GameMode::Party, GameBuilder::Seats(1), 10, 0);
    GameSession& game = c.phase == GamePhase::Setup ? setup : s.game;
    if (c.phase >= GamePhase::Guessing) game.DrawNext();
    if (c.phase == GamePhase::Revealed) game.Place(0);
    ASSERT_EQ(game.Phase(), c.phase);
    try {
      c.act(game);
      ADD_FAILURE() << c.call << " accepted in " << c.phase;
    } catch (const InvalidOperationException& e) {
      std::string message = e.what();
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
      EXPECT_NE(message.find(ToString(c.phase)), std::string::npos) << message;
    }
    EXPECT_EQ(game.Phase(), c.phase);
  }
}

// Seats end with P0 4 cards 1 mistake, P1 4 cards 2 mistakes, P2 5 cards
// 1 mistake, P3 4 cards 2 mistakes. Every timeline holds only 2000s, and
// every drawn song is from 1900, so gap 0 is right and the last gap wrong.
struct StandingsGame : StartedGame {
  StandingsGame()
      : StartedGame(GameMode::Party, 4, 30, 0, {2000, 2000, 2000, 2000}, std::vector<std::optional<int>>(8, 1900)) {
    const std::vector<int> extra_cards = {2, 3, 3, 3};
    for (std::size_t i = 0; i < players.size(); ++i) {
      for (int k = 0; k < extra_cards[i]; ++k) players[i]->AddCardSorted({{}, {}, {}, 2000});
    }
    for (bool correct : {true, false, false, false, false, false, true, false}) {
      Turn(correct ? 0 : game.CurrentPlayer()->CardCount());
      game.EndTurn();
    }
  }
};

TEST(GameSessionEnd, StandingsOrderByCardsThenMistakesThenSeat) {
  StandingsGame s;
  auto p = s.players;
  EXPECT_EQ(s.game.GetStandings(), (std::vector{p[2], p[0], p[1], p[3]}));
  EXPECT_EQ(s.game.Players(), p) << "seat order is left alone";
}

TEST(GameSessionPlay, DrawingTheNextSongClearsTheLastResult) {
  StartedGame s(GameMode::Party, 2, 10, 0, {1980, 1990}, {1985, 1995});
  auto first = s.Turn(1);
  s.game.EndTurn();
  ASSERT_EQ(s.game.LastResult(), first);
  ASSERT_TRUE(s.game.DrawNext());
  EXPECT_EQ(s.game.LastResult(), std::nullopt);
}

// At equal cards the later seat, with fewer mistakes, comes first.
TEST(GameSessionEnd, StandingsPutFewerMistakesFirstAtEqualCards) {
  StartedGame s(GameMode::Party, 2, 30, 0, {2000, 2000}, {1900, 1900, 1900});
  s.players[0]->AddCardSorted({{}, {}, {}, 2000});
  EXPECT_FALSE(s.Turn(2).Correct);
  s.game.EndTurn();
  EXPECT_TRUE(s.Turn(0).Correct);
  ASSERT_EQ(s.players[0]->CardCount(), s.players[1]->CardCount());
  EXPECT_EQ(s.game.GetStandings(), (std::vector{s.players[1], s.players[0]}));
}

TEST(GameSessionEnd, FinishingAPartyGameCrownsOnlyAStrictLeader) {
  StandingsGame leader;
  leader.game.Finish();
  EXPECT_EQ(leader.game.Phase(), GamePhase::Finished);
  EXPECT_EQ(leader.game.Winner(), leader.players[2]);

  StartedGame tie(GameMode::Party, 2, 10, 0, {1990, 1990}, {1950, 1960});
  tie.Turn(1);
  tie.game.Finish();
  EXPECT_EQ(tie.players[0]->Mistakes(), 1);
  EXPECT_EQ(tie.game.Winner(), nullptr) << "equal cards tie even when mistakes differ";
  EXPECT_EQ(tie.game.Phase(), GamePhase::Finished);
}

TEST(GameSessionEnd, FinishingNamesTheOnlyPartyPlayerButNeverASoloPlayer) {
  GameSession party(GameMode::Party, GameBuilder::Seats(1), 10, 0);
  party.Finish();
  EXPECT_EQ(party.Winner(), party.Players()[0]);

  StartedGame solo(GameMode::Solo, 1, 10, 0, {1990}, {1950});
  solo.Turn(0);
  solo.game.Finish();
  EXPECT_EQ(solo.game.Winner(), nullptr);
  EXPECT_EQ(solo.game.Phase(), GamePhase::Finished);
}

}  // namespace
}  // namespace cantivale::core
