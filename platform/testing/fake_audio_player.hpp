// The audio session and media players for tests: every call lands in one log
// in order ("category playback", "activate", "create <url>", "play <url>",
// "pause <url>", "release <url>"); each step can be made to throw.
//
//   FakeAudioPlayer audio;
//   auto audio = std::make_shared<FakeAudioPlayer>();
//   PreviewPlayer preview(audio, audio);
//   ... code under test ...
//   EXPECT_THAT(audio->Log(), ElementsAre("category playback", "activate", "create u", "play u"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/native/audio_player.hpp"

namespace cantivale::platform {

class FakeAudioPlayer final : public IAudioSession, public IMediaPlayerFactory {
 public:
  // What the fake does; shared with the players it made.
  struct State {
    std::vector<std::string> log;
    bool session_fails = false;
    bool create_fails = false;
    bool play_fails = false;
  };

  void SetCategoryPlayback() override;
  void Activate() override;
  std::unique_ptr<IMediaPlayer> CreatePlayer(const std::string& url) override;

  const std::vector<std::string>& Log() const { return state_->log; }
  void FailSession() { state_->session_fails = true; }
  void FailCreate() { state_->create_fails = true; }
  void FailPlay() { state_->play_fails = true; }

 private:
  void Record(std::string entry, bool fails);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace cantivale::platform
