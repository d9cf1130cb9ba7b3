/*
 * Shows one played game through whichever screen fits its phase, with the scoreboard and a line of
 * counters below it. The page keeps no flag of its own for the end of the game: finishing the
 * session is enough for the next render to pick the results. Callbacks change the page's fields,
 * and the counters let a test read which of them ran.
 */
#include "tests/e2e/pages/game_turn_page.hpp"

#include "platform/runtime/render_builder.hpp"
#include "tests/e2e/pages/game_test_data.hpp"
#include "ui/game/game_over_screen.hpp"
#include "ui/game/scoreboard_overlay.hpp"
#include "ui/game/turn_start_screen.hpp"

namespace cantivale::e2e {

void GameTurnPage::OnInitialized() {
  if (Heavy) {
    // The target of 12 lies above the ten cards each player gets, so it is Finish that ends the
    // game.
    game_ = PlayedGame(10, 10, 0, 12);
    game_->Finish();
  } else {
    // Eight right placements and two wrong ones leave the third seat to play.
    game_ = PlayedGame(4, 3, 2, 10);
  }
}

void GameTurnPage::Render(platform::RenderBuilder& b) {
  if (game_->Phase() == core::GamePhase::Finished) {
    b.Component<ui::GameOverScreen>({.Game = game_,
                                     .OnPlayAgain = Callback([](GameTurnPage& self) { ++self.plays_again_; }),
                                     .OnHome = Callback([](GameTurnPage& self) { ++self.homes_; })});
  } else {
    b.Component<ui::TurnStartScreen>(
        {.Player = game_->CurrentPlayer(),
         .Round = game_->Round(),
         .TargetCards = game_->TargetCards(),
         .OnShowScores = Callback([](GameTurnPage& self) { self.scores_open_ = true; })});
  }
  // The overlay is rendered in both phases, and scores_open_ alone decides whether it is open.
  b.Component<ui::ScoreboardOverlay>({.Open = scores_open_,
                                      .Game = game_,
                                      .OnClose = Callback([](GameTurnPage& self) {
                                        self.scores_open_ = false;
                                        ++self.closes_;
                                      }),
                                      .OnEndGame = Callback([](GameTurnPage& self) {
                                        // Closing here keeps the overlay from covering the
                                        // results. It does not add to closes_, which counts only
                                        // OnClose.
                                        self.scores_open_ = false;
                                        self.game_->Finish();
                                      })});
  b.OpenElement("p");
  b.Attribute("id", "turn-page-counts");
  b.Text("Closed: " + std::to_string(closes_) + ", play again: " + std::to_string(plays_again_) +
         ", home: " + std::to_string(homes_));
  b.CloseElement();
}

}  // namespace cantivale::e2e
