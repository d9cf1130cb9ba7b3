// Audio in the browser: one <audio> element of the shell page, outside the
// morphed web view, driven by the page's audio script functions. Each player
// has an id, so that a late pause or release of an older player leaves a
// newer one alone. Only https URLs make a player. The browser has no audio
// session to set up. A player's sound counts as started when the page's
// play call succeeds (the element really plays) and as stopped when it
// fails (the audio cannot load or play, or no page is there to play it); the
// page stops its sound when its connection closes, so a page that goes away
// or is replaced (a reload) stops the sound of the player that played.
//
//   BrowserAudio audio(scripts, executor);
//   web_view.PageChanged().Subscribe([&] { audio.PageChanged(); });
//   auto player = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/stream/x.mp3");
//   player->Started().Subscribe([] { ... });
//   player->Play();
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/any_io_executor.hpp>

#include "platform/native/audio_player.hpp"
#include "platform/runtime/script_runtime.hpp"

namespace cantivale::host {

class BrowserAudio : public platform::IAudioSession, public platform::IMediaPlayerFactory {
 public:
  // What a player and the audio share: its events and whether it sounds.
  struct Stream {
    platform::EventSource<> started;
    platform::EventSource<> stopped;
    bool sounding = false;
    bool released = false;
  };

  BrowserAudio(std::shared_ptr<platform::IScriptRuntime> scripts, boost::asio::any_io_executor executor)
      : scripts_(std::move(scripts)), executor_(std::move(executor)) {}

  void SetCategoryPlayback() override {}
  void Activate() override {}
  // Throws std::invalid_argument for a URL that is not https.
  std::unique_ptr<platform::IMediaPlayer> CreatePlayer(const std::string& url) override;
  // The page went away or another took its place: whatever it played is silent now.
  void PageChanged();

 private:
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  boost::asio::any_io_executor executor_;
  std::uint64_t last_player_id_ = 0;
  std::weak_ptr<Stream> last_stream_;
};

}  // namespace cantivale::host
