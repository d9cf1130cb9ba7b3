#include "platform/testing/fake_audio_player.hpp"

#include <stdexcept>

namespace cantivale::platform {
namespace {

class FakeMediaPlayer final : public IMediaPlayer {
 public:
  FakeMediaPlayer(std::shared_ptr<FakeAudioPlayer::State> state, std::string url)
      : state_(std::move(state)), url_(std::move(url)) {}

  void Play() override {
    state_->log.push_back("play " + url_);
    if (state_->play_fails) throw std::runtime_error("The media player failed to start.");
  }
  void Pause() override { state_->log.push_back("pause " + url_); }
  void Release() override { state_->log.push_back("release " + url_); }

 private:
  std::shared_ptr<FakeAudioPlayer::State> state_;
  std::string url_;
};

}  // namespace

void FakeAudioPlayer::SetCategoryPlayback() { Record("category playback", state_->session_fails); }

void FakeAudioPlayer::Activate() { Record("activate", state_->session_fails); }

std::unique_ptr<IMediaPlayer> FakeAudioPlayer::CreatePlayer(const std::string& url) {
  Record("create " + url, state_->create_fails);
  return std::make_unique<FakeMediaPlayer>(state_, url);
}

void FakeAudioPlayer::Record(std::string entry, bool fails) {
  state_->log.push_back(std::move(entry));
  if (fails) throw std::runtime_error("The audio platform failed.");
}

}  // namespace cantivale::platform
