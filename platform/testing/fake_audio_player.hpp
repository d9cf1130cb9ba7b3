// The audio session and media players for tests: every call lands in one log
// in order ("category playback", "activate", "create <url>", "play <url>",
// "pause <url>", "release <url>"); each step can be made to throw. A player's
// sound starts as soon as it is played (Started is raised inside Play),
// unless the test makes the audio fail to load (Stopped instead) or stall
// (neither); a test can also break off the sound of the last player.
//
//   auto audio = std::make_shared<FakeAudioPlayer>();
//   PreviewPlayer preview(audio, audio, clock);
//   ... code under test ...
//   EXPECT_THAT(audio->Log(), ElementsAre("category playback", "activate", "create u", "play u"));
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/events/event_source.hpp"
#include "platform/native/audio_player.hpp"

namespace cantivale::platform {

class FakeAudioPlayer final : public IAudioSession, public IMediaPlayerFactory {
 public:
  enum class Start { AtOnce, LoadFails, Stalls };

  // One player's events and whether it still holds its stream.
  struct Stream {
    EventSource<> started;
    EventSource<> stopped;
    bool released = false;
  };

  // What the fake does; shared with the players it made.
  struct State {
    std::vector<std::string> log;
    bool session_fails = false;
    bool create_fails = false;
    bool play_fails = false;
    Start start = Start::AtOnce;
    std::weak_ptr<Stream> last;
  };

  void SetCategoryPlayback() override;
  void Activate() override;
  std::unique_ptr<IMediaPlayer> CreatePlayer(const std::string& url) override;

  const std::vector<std::string>& Log() const { return state_->log; }
  void FailSession() { state_->session_fails = true; }
  void FailCreate() { state_->create_fails = true; }
  // Play itself throws.
  void FailPlay() { state_->play_fails = true; }
  // How the sound of the players played from now on starts.
  void StartPlayers(Start start) { state_->start = start; }
  // The last player's sound breaks off (its page went away): Stopped, unless it was released.
  void BreakOff();

 private:
  void Record(std::string entry, bool fails);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace cantivale::platform
