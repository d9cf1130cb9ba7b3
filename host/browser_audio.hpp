// Audio in the browser: one <audio> element of the shell page, outside the
// morphed web view, driven by the page's audio script functions. Each player
// has an id, so that a late pause or release of an older player leaves a
// newer one alone. Only https URLs make a player. The browser has no audio
// session to set up; a page that reconnects has a fresh element, so whatever
// played before counts as stopped. Failures of the page's calls are ignored:
// a preview that cannot play stays silent.
//
//   BrowserAudio audio(scripts, executor);
//   auto player = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/stream/x.mp3");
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
  BrowserAudio(std::shared_ptr<platform::IScriptRuntime> scripts, boost::asio::any_io_executor executor)
      : scripts_(std::move(scripts)), executor_(std::move(executor)) {}

  void SetCategoryPlayback() override {}
  void Activate() override {}
  // Throws std::invalid_argument for a URL that is not https.
  std::unique_ptr<platform::IMediaPlayer> CreatePlayer(const std::string& url) override;

 private:
  std::shared_ptr<platform::IScriptRuntime> scripts_;
  boost::asio::any_io_executor executor_;
  std::uint64_t last_player_id_ = 0;
};

}  // namespace cantivale::host
