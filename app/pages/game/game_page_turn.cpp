// The game page's turn flow: drawing a song, resolving and playing it (one
// song job at a time), skipping songs that cannot be played, replaying,
// judging the placement, passing the turn and reporting a song.
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "app/ads/ad_service.hpp"
#include "app/api/api_client.hpp"
#include "app/game/game_store.hpp"
#include "app/pages/common/flag_guard.hpp"
#include "app/pages/common/flow_failure.hpp"
#include "app/pages/common/report_texts.hpp"
#include "app/pages/game/game_page.hpp"
#include "app/pages/game/game_page_texts.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "app/playback/resolve_and_play.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/native/haptics.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

namespace {

constexpr std::chrono::milliseconds PollInterval{1500};
constexpr std::chrono::seconds ResolveLimit{20};
constexpr int AutomaticSkips = 3;
// Every outcome the page words itself, an unknown one too, gets the one thank-you.
constexpr report_texts::Wording ReportWording{game_texts::ReportThanks, game_texts::ReportThanks,
                                              game_texts::ReportThanks, game_texts::ReportThanks,
                                              game_texts::ReportThanks};

ResolveAndPlay SongFlow(std::shared_ptr<ApiClient> api, std::shared_ptr<PlaybackCoordinator> playback,
                        std::shared_ptr<platform::IClock> clock) {
  return ResolveAndPlay(std::move(api), std::move(playback), std::move(clock), {PollInterval, ResolveLimit});
}

}  // namespace

platform::Task<void> GamePage::DrawNextSongAsync() {
  auto game = store_->Session();
  if (!game || game->Phase() != core::GamePhase::ReadyToDraw || busy_) co_return;
  std::optional<core::SongCard> card;
  {
    FlagGuard drawing(busy_);
    card = co_await TakeNextSongAsync(game, core::GamePhase::ReadyToDraw, &core::GameSession::DrawNext,
                                      game_texts::DrawAgain);
  }
  if (!card) co_return;
  selected_slot_.reset();
  retries_ = 0;
  view_ = GameView::Playing;
  co_await PlayCurrentSongAsync(std::move(*card));
}

platform::Task<std::optional<core::SongCard>> GamePage::TakeNextSongAsync(
    std::shared_ptr<core::GameSession> game, core::GamePhase phase,
    std::optional<core::SongCard> (core::GameSession::*take)(), std::string_view way_on) {
  auto token = Lifetime();
  std::exception_ptr refill_error;
  try {
    co_await store_->RefillIfNeededAsync(token);
  } catch (...) {
    // The songs still queued may do.
    refill_error = std::current_exception();
  }
  if (token.IsCancellationRequested() || (refill_error && platform::IsCancellation(refill_error))) {
    co_return std::nullopt;
  }
  // The game may have ended or been replaced while the songs came in.
  if (store_->Session() != game || game->Phase() != phase) co_return std::nullopt;
  // No song queued and none came in: that says nothing about the catalogue,
  // so the game goes on and the player tries again.
  if (refill_error && game->QueuedCount() == 0) {
    ShowError(DescribeFailure(refill_error, game_texts::SongsNotLoaded)->Message + std::string(way_on));
    co_return std::nullopt;
  }
  auto card = ((*game).*take)();
  if (!card) FinishOutOfSongs(*game);
  co_return card;
}

platform::Task<void> GamePage::PlayCurrentSongAsync(core::SongCard card) {
  CancelSongJob();
  auto source =
      std::make_shared<platform::CancellationSource>(platform::CancellationSource::CreateLinked({Lifetime()}));
  song_job_source_ = source;
  auto token = source->Token();
  phase_ = ui::PlayPhase::Loading;
  opening_service_.reset();
  StateHasChanged();
  std::exception_ptr error;
  try {
    co_await RunSongJobAsync(std::move(card), token);
  } catch (...) {
    error = std::current_exception();
  }
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, game_texts::SongFailed)) {
    phase_ = ui::PlayPhase::Placing;
    ShowError(failure->Message);
  }
}

platform::Task<void> GamePage::RunSongJobAsync(core::SongCard card, platform::CancellationToken token) {
  auto flow = SongFlow(api_, playback_, clock_);
  auto reply = co_await flow.ResolveAsync(card.Link, false, token);
  token.ThrowIfCancellationRequested();
  if (reply.Status != core::ResolveStatus::Ready || !reply.Song) {
    co_await HandlePlaybackFailureAsync(std::string(game_texts::SongNotPlayable));
    co_return;
  }
  ads_->CountEvent();
  auto link = flow.ServiceLink(reply);
  if (!link) link = flow.OtherLink(reply);
  if (link && !playback_->IsPreview()) {
    opening_service_ = link->ServiceKey;
    StateHasChanged();
  }
  auto result = co_await flow.PlayAsync(*reply.Song, std::move(link), token);
  token.ThrowIfCancellationRequested();
  if (!result) {
    std::string message =
        std::string(game_texts::NoLinkLead) + SelectedServiceName() + std::string(game_texts::NoLinkClosing);
    co_await HandlePlaybackFailureAsync(std::move(message));
    co_return;
  }
  phase_ = ui::PlayPhase::Placing;
  if (!result->Success && result->Message) ShowWarning(*result->Message);
}

platform::Task<void> GamePage::HandlePlaybackFailureAsync(std::string message) {
  retries_ += 1;
  if (retries_ > AutomaticSkips) {
    phase_ = ui::PlayPhase::Placing;
    ShowWarning(std::string(game_texts::SeveralSongsFailed));
    co_return;
  }
  ShowInfo(std::move(message));
  co_await SkipSongAsync();
}

platform::Task<void> GamePage::SkipRequestedAsync() {
  // A second tap while the first skip takes its song would skip one more song.
  if (skipping_) co_return;
  retries_ = 0;
  co_await SkipSongAsync();
}

platform::Task<void> GamePage::SkipSongAsync() {
  auto game = store_->Session();
  if (!game || game->Phase() != core::GamePhase::Guessing || skipping_) co_return;
  std::optional<core::SongCard> card;
  {
    // Only taking the next song is guarded: once its job runs, a tap skips it.
    FlagGuard skipping(skipping_);
    playback_->Stop();
    // The skipped song must not open or play when its job's reply comes in.
    CancelSongJob();
    card = co_await TakeNextSongAsync(game, core::GamePhase::Guessing, &core::GameSession::SkipSong,
                                      game_texts::SkipAgain);
  }
  if (!card) {
    // The skip stopped short: the song stays, and the player places it or skips again.
    if (game->Phase() == core::GamePhase::Guessing) phase_ = ui::PlayPhase::Placing;
    co_return;
  }
  selected_slot_.reset();
  co_await PlayCurrentSongAsync(std::move(*card));
}

void GamePage::FinishOutOfSongs(core::GameSession& game) {
  store_->SetOutOfSongs(true);
  game.Finish();
  view_ = GameView::GameOver;
}

platform::Task<void> GamePage::ReplaySongAsync() {
  auto song = playback_->CurrentSong();
  if (!song) co_return;
  auto token = Lifetime();
  auto flow = SongFlow(api_, playback_, clock_);
  auto result = co_await flow.PlayAgainAsync(*song, std::nullopt, token);
  if (token.IsCancellationRequested()) co_return;
  // A failed replay says so as a failed first open does.
  if (result && !result->Success && result->Message) ShowWarning(*result->Message);
}

void GamePage::ConfirmPlacement() {
  const auto& game = store_->Session();
  if (!game || game->Phase() != core::GamePhase::Guessing || !selected_slot_) return;
  auto result = game->Place(*selected_slot_);
  phase_ = ui::PlayPhase::Result;
  try {
    haptics_->Perform(result.Correct ? platform::HapticFeedbackType::Click : platform::HapticFeedbackType::LongPress);
  } catch (const std::exception&) {
    // A device without working haptics simply stays still.
  }
}

platform::Task<void> GamePage::NextTurnAsync() {
  auto game = store_->Session();
  // Only a revealed or finished turn passes on; a second tap finds the next turn begun.
  bool placed = game && (game->Phase() == core::GamePhase::Revealed || game->Phase() == core::GamePhase::Finished);
  if (!placed || view_ != GameView::Playing || turn_passing_) co_return;
  playback_->Stop();
  if (game->Phase() == core::GamePhase::Finished) {
    view_ = GameView::GameOver;
    co_return;
  }
  game->EndTurn();
  {
    FlagGuard passing(turn_passing_);
    co_await ads_->MaybeShowInterstitialAsync();
  }
  if (Lifetime().IsCancellationRequested()) co_return;
  // The game may have been ended or replaced while the advertisement showed.
  bool goes_on = store_->Session() == game && game->Phase() == core::GamePhase::ReadyToDraw;
  view_ = goes_on ? GameView::TurnStart : GameView::GameOver;
}

platform::Task<void> GamePage::ReportCurrentSongAsync() {
  const auto& game = store_->Session();
  if (!game || !game->CurrentSong()) co_return;
  auto code = game->CurrentSong()->Link.value_or(std::string());
  // A second tap while the first report is on its way would send the song twice.
  if (reporting_) co_return;
  auto token = Lifetime();
  std::optional<core::SongReportResponse> reply;
  std::exception_ptr error;
  try {
    FlagGuard guard(reporting_);
    reply = co_await playback_->ReportAsync(std::move(code), token);
  } catch (const ApiException&) {
    error = std::current_exception();
  }
  if (token.IsCancellationRequested()) co_return;
  if (auto failure = DescribeFailure(error, {})) {
    ShowError(failure->Message);
  } else {
    ShowInfo(std::string(report_texts::ReplyText(reply, ReportWording, playback_->IsPreview())));
  }
}

}  // namespace cantivale::app
