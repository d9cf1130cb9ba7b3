// Plays previews with the platform's media player in the playback audio
// category, so they sound even when the device is switched to silent. Holds at
// most one player; starting a preview releases the previous one first.
//
//   PreviewPlayer preview(audio_session, media_players);
//   co_await preview.PlayAsync(url, token);  // throws when the player cannot start
//   preview.Stop();
#pragma once

#include <memory>

#include "app/playback/preview_player_interface.hpp"
#include "platform/native/audio_player.hpp"

namespace cantivale::app {

class PreviewPlayer final : public IPreviewPlayer {
 public:
  PreviewPlayer(std::shared_ptr<platform::IAudioSession> session,
                std::shared_ptr<platform::IMediaPlayerFactory> players);

  // The token is not observed: starting is immediate.
  platform::Task<void> PlayAsync(std::string audioUrl, platform::CancellationToken cancellation) override;
  void Stop() override;

 private:
  void PrepareSession();

  std::shared_ptr<platform::IAudioSession> session_;
  std::shared_ptr<platform::IMediaPlayerFactory> players_;
  std::unique_ptr<platform::IMediaPlayer> player_;
};

}  // namespace cantivale::app
