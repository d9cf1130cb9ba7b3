#include "app/playback/preview_player.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PreviewPlayerTest : public ::testing::Test {
 protected:
  void Play(const std::string& url) { platform::RunTask(loop_, preview.PlayAsync(url, {})); }

  boost::asio::io_context loop_;
  std::shared_ptr<platform::FakeAudioPlayer> fake_audio = std::make_shared<platform::FakeAudioPlayer>();
  platform::FakeAudioPlayer& audio = *fake_audio;
  PreviewPlayer preview{fake_audio, fake_audio};
};

TEST_F(PreviewPlayerTest, PlaysInThePlaybackCategory) {
  Play("a");
  EXPECT_THAT(audio.Log(), ElementsAre("category playback", "activate", "create a", "play a"));
}

TEST_F(PreviewPlayerTest, SecondPreviewReleasesTheFirstBeforeStarting) {
  Play("a");
  Play("b");
  EXPECT_THAT(audio.Log(), ElementsAre("category playback", "activate", "create a", "play a", "pause a", "release a",
                                       "category playback", "activate", "create b", "play b"));
}

TEST_F(PreviewPlayerTest, StopReleasesOnceAndIsHarmlessWhenIdle) {
  preview.Stop();
  EXPECT_THAT(audio.Log(), IsEmpty());
  Play("a");
  preview.Stop();
  preview.Stop();
  EXPECT_THAT(audio.Log(),
              ElementsAre("category playback", "activate", "create a", "play a", "pause a", "release a"));
}

TEST_F(PreviewPlayerTest, SessionErrorsDoNotStopThePreview) {
  audio.FailSession();
  Play("a");
  EXPECT_THAT(audio.Log(), ElementsAre("category playback", "activate", "create a", "play a"));
}

TEST_F(PreviewPlayerTest, PlayerThatCannotStartFailsThePlay) {
  audio.FailPlay();
  EXPECT_THROW(Play("a"), std::runtime_error);
  audio.FailCreate();
  EXPECT_THROW(Play("b"), std::runtime_error);
}

}  // namespace
}  // namespace cantivale::app
