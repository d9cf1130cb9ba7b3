/*
 * Starts one preview at a time and waits until it is heard. The player's events, a time limit, a
 * cancellation and Stop all compete to settle one completion source, and the first to do so
 * decides the outcome. The counter stops_ tells a resumed PlayAsync whether the player is still
 * its own.
 */
#include "app/playback/preview_player.hpp"

#include <exception>
#include <utility>

#include <boost/asio/this_coro.hpp>

#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"

namespace cantivale::app {

namespace {

platform::Task<void> GiveUpAfterAsync(std::shared_ptr<platform::IClock> clock, std::chrono::milliseconds limit,
                                      platform::CancellationToken token,
                                      platform::TaskCompletionSource<bool> sounding) {
  co_await clock->DelayAsync(limit, token);
  sounding.TrySetResult(false);
}

}  // namespace

PreviewPlayer::PreviewPlayer(std::shared_ptr<platform::IAudioSession> session,
                             std::shared_ptr<platform::IMediaPlayerFactory> players,
                             std::shared_ptr<platform::IClock> clock)
    : session_(std::move(session)), players_(std::move(players)), clock_(std::move(clock)) {}

platform::Task<void> PreviewPlayer::PlayAsync(std::string audioUrl, platform::CancellationToken cancellation) {
  cancellation.ThrowIfCancellationRequested();
  Stop();
  // Read after this call's own Stop has counted. If that made it 5, a newer PlayAsync makes it 6,
  // and this call then leaves the newer player alone.
  const std::uint64_t stops = stops_;
  PrepareSession();
  player_ = players_->CreatePlayer(audioUrl);
  platform::TaskCompletionSource<bool> sounding;
  starting_ = sounding;
  // Subscribed before Play, so a start reported during that call is not missed.
  player_->Started().Subscribe([sounding]() mutable { sounding.TrySetResult(true); });
  // After its start the sound can still break off by itself.
  player_->Stopped().Subscribe([this, sounding]() mutable {
    // Before the start this settles the wait with false; a refusal means it was settled already,
    // so the break is raised as an interruption.
    if (!sounding.TrySetResult(false)) interrupted_.Raise();
  });
  std::exception_ptr failure;
  bool sounds = false;
  try {
    player_->Play();
    sounds = co_await WaitForSoundAsync(sounding, cancellation);
  } catch (...) {
    // Kept for later, because the stops_ check must come before any cleanup.
    failure = std::current_exception();
  }
  if (stops != stops_) {
    // A Stop or a newer preview took the player away meanwhile.
    if (failure) std::rethrow_exception(failure);
    throw platform::OperationCanceledException();
  }
  starting_.reset();
  if (failure || !sounds) {
    // A silent preview must not start sounding later, when nobody expects it.
    Stop();
    if (failure) std::rethrow_exception(failure);
    throw PreviewNotPlayingException();
  }
}

platform::Task<bool> PreviewPlayer::WaitForSoundAsync(platform::TaskCompletionSource<bool> sounding,
                                                      platform::CancellationToken cancellation) {
  // Play may already have settled the source; then no timer is needed.
  if (sounding.IsCompleted()) co_return co_await sounding.WaitAsync();
  // Linked, so the timer ends with the caller's cancellation as well as with the Cancel below.
  auto limit = platform::CancellationSource::CreateLinked({cancellation});
  platform::Spawn(co_await boost::asio::this_coro::executor,
                  GiveUpAfterAsync(clock_, StartLimit, limit.Token(), sounding));
  auto registration = cancellation.Register([sounding]() mutable { sounding.TrySetCanceled(); });
  std::exception_ptr failure;
  bool sounds = false;
  try {
    sounds = co_await sounding.WaitAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  // Ends the timer on success and failure alike, which is why the exception is held back until
  // after it.
  limit.Cancel();
  if (failure) std::rethrow_exception(failure);
  co_return sounds;
}

void PreviewPlayer::Stop() {
  // Counted even without a player, so that a waiting PlayAsync notices.
  ++stops_;
  // Emptied before the cancel, so code woken by it finds no pending start.
  if (starting_) std::exchange(starting_, std::nullopt)->TrySetCanceled();
  if (!player_) return;
  player_->Pause();
  player_->Release();
  player_.reset();
}

// A session that refuses the category or activation still plays, only
// perhaps muted by the silent switch, so its errors do not stop the preview.
void PreviewPlayer::PrepareSession() {
  // Two separate attempts, so a refused category does not prevent the activation.
  try {
    session_->SetCategoryPlayback();
  } catch (const std::exception&) {
  }
  try {
    session_->Activate();
  } catch (const std::exception&) {
  }
}

}  // namespace cantivale::app
