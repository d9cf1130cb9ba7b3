// Plays previews with the platform's media player in the playback audio
// category, so they sound even when the device is switched to silent. Holds at
// most one player; starting a preview releases the previous one first. A
// preview counts as playing only once the player says its sound plays; one
// that fails to load or play, or stays silent for StartLimit on the clock,
// is stopped and reported as not playing.
//
//   PreviewPlayer preview(audio_session, media_players, clock);
//   co_await preview.PlayAsync(url, token);  // throws PreviewNotPlayingException when no sound comes
//   preview.Stop();
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/playback/preview_player_interface.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/native/audio_player.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

class PreviewPlayer final : public IPreviewPlayer {
 public:
  // How long a preview may take to sound before it counts as not playing.
  static constexpr std::chrono::seconds StartLimit{5};

  PreviewPlayer(std::shared_ptr<platform::IAudioSession> session,
                std::shared_ptr<platform::IMediaPlayerFactory> players, std::shared_ptr<platform::IClock> clock);

  platform::Task<void> PlayAsync(std::string audioUrl, platform::CancellationToken cancellation) override;
  void Stop() override;
  platform::EventSource<>& Interrupted() override { return interrupted_; }

 private:
  void PrepareSession();
  // True once the sound plays, false when it cannot or stays silent past StartLimit.
  platform::Task<bool> WaitForSoundAsync(platform::TaskCompletionSource<bool> sounding,
                                         platform::CancellationToken cancellation);

  std::shared_ptr<platform::IAudioSession> session_;
  std::shared_ptr<platform::IMediaPlayerFactory> players_;
  std::shared_ptr<platform::IClock> clock_;
  std::unique_ptr<platform::IMediaPlayer> player_;
  // The held player's start while PlayAsync waits for it; Stop ends the wait.
  std::optional<platform::TaskCompletionSource<bool>> starting_;
  // Counts Stop calls, so that a start that was waiting knows whether the player is still its own.
  std::uint64_t stops_ = 0;
  platform::EventSource<> interrupted_;
};

}  // namespace cantivale::app
