// The platform's audio: the shared audio session (its category decides
// whether sound plays while the device is switched to silent) and media
// players that stream one URL each. A player tells whether its sound really
// plays: Started once it does after Play, Stopped when it does not although
// nobody paused or released it (the audio could not load or play, or it
// broke off). A stream that stalls raises neither, so a caller that waits
// for one of them bounds the wait.
//
//   session.SetCategoryPlayback();
//   session.Activate();
//   auto player = players.CreatePlayer("https://cdns-preview-1.dzcdn.net/stream/x.mp3");
//   player->Started().Subscribe([] { ShowPlaying(); });
//   player->Stopped().Subscribe([] { ShowSilent(); });
//   player->Play();
//   ...
//   player->Pause();
//   player->Release();
#pragma once

#include <memory>
#include <string>

#include "platform/events/event_source.hpp"

namespace cantivale::platform {

class IAudioSession {
 public:
  virtual ~IAudioSession() = default;
  // Playback category: sound plays even when the device is set to silent.
  virtual void SetCategoryPlayback() = 0;
  virtual void Activate() = 0;
};

// One stream. Play and Pause may be called in any order; after Release the
// player plays nothing more and raises no event. Events come on the UI thread.
class IMediaPlayer {
 public:
  virtual ~IMediaPlayer() = default;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Release() = 0;
  // The sound really plays, after a Play.
  virtual EventSource<>& Started() = 0;
  // The sound does not play, and not because the player was paused or released.
  virtual EventSource<>& Stopped() = 0;
};

class IMediaPlayerFactory {
 public:
  virtual ~IMediaPlayerFactory() = default;
  // A stopped player for the URL; throws when the platform cannot make one.
  virtual std::unique_ptr<IMediaPlayer> CreatePlayer(const std::string& url) = 0;
};

}  // namespace cantivale::platform
