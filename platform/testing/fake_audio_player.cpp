/*
 * Records audio calls in a log and raises player events on the test's command. The fake and its
 * players share one State, so their entries interleave in call order and settings made later
 * affect existing players too. Each player shares a Stream with its event subscribers' side, and
 * the fake keeps only a weak reference to the newest one for BreakOff().
 */
#include "platform/testing/fake_audio_player.hpp"

#include <stdexcept>

namespace cantivale::platform {
namespace {

class FakeMediaPlayer final : public IMediaPlayer {
 public:
  FakeMediaPlayer(std::shared_ptr<FakeAudioPlayer::State> state, std::shared_ptr<FakeAudioPlayer::Stream> stream,
                  std::string url)
      : state_(std::move(state)), stream_(std::move(stream)), url_(std::move(url)) {}

  void Play() override {
    state_->log.push_back("play " + url_);
    // The entry is already logged, so a failed attempt shows up too. This failure wins over the
    // start mode, and no event is raised.
    if (state_->play_fails) throw std::runtime_error("The media player failed to start.");
    if (state_->start == FakeAudioPlayer::Start::AtOnce) stream_->started.Raise();
    if (state_->start == FakeAudioPlayer::Start::LoadFails) stream_->stopped.Raise();
  }
  void Pause() override { state_->log.push_back("pause " + url_); }
  void Release() override {
    state_->log.push_back("release " + url_);
    stream_->released = true;
  }
  EventSource<>& Started() override { return stream_->started; }
  EventSource<>& Stopped() override { return stream_->stopped; }

 private:
  std::shared_ptr<FakeAudioPlayer::State> state_;
  std::shared_ptr<FakeAudioPlayer::Stream> stream_;
  std::string url_;
};

}  // namespace

void FakeAudioPlayer::SetCategoryPlayback() { Record("category playback", state_->session_fails); }

void FakeAudioPlayer::Activate() { Record("activate", state_->session_fails); }

std::unique_ptr<IMediaPlayer> FakeAudioPlayer::CreatePlayer(const std::string& url) {
  // Throws before a stream exists, so after a failed creation BreakOff() still acts on the
  // previous player.
  Record("create " + url, state_->create_fails);
  auto stream = std::make_shared<Stream>();
  state_->last = stream;
  return std::make_unique<FakeMediaPlayer>(state_, std::move(stream), url);
}

void FakeAudioPlayer::BreakOff() {
  // Yields null once the player is gone. Otherwise the local reference keeps the stream alive
  // while handlers run, even if one destroys the player.
  auto stream = state_->last.lock();
  if (stream && !stream->released) stream->stopped.Raise();
}

void FakeAudioPlayer::Record(std::string entry, bool fails) {
  state_->log.push_back(std::move(entry));
  if (fails) throw std::runtime_error("The audio platform failed.");
}

}  // namespace cantivale::platform
