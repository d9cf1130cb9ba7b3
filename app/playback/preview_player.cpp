#include "app/playback/preview_player.hpp"

#include <utility>

#include "platform/async/task.hpp"

namespace cantivale::app {

PreviewPlayer::PreviewPlayer(std::shared_ptr<platform::IAudioSession> session,
                             std::shared_ptr<platform::IMediaPlayerFactory> players)
    : session_(std::move(session)), players_(std::move(players)) {}

platform::Task<void> PreviewPlayer::PlayAsync(std::string audioUrl, platform::CancellationToken /*cancellation*/) {
  Stop();
  PrepareSession();
  player_ = players_->CreatePlayer(audioUrl);
  player_->Play();
  co_return;
}

void PreviewPlayer::Stop() {
  if (!player_) return;
  player_->Pause();
  player_->Release();
  player_.reset();
}

// A session that refuses the category or activation still plays, only
// perhaps muted by the silent switch, so its errors do not stop the preview.
void PreviewPlayer::PrepareSession() {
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
