/*
 * Checks how a preview starts, fails, stops and gives way to a newer one, by comparing the fake
 * audio player's log of calls in order. Play runs a start to its end, while StartPlaying leaves a
 * stalled start waiting so that a test can stop it, cancel it or move the clock. Time moves only
 * through the manual clock, and the loop must run afterwards for a waiting start to notice a
 * change.
 */
#include "app/playback/preview_player.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include "platform/async/operation_canceled.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Start = platform::FakeAudioPlayer::Start;

// Members are built in the order they are declared, so the clock and the fake audio must stay
// above the preview that receives them.
class PreviewPlayerTest : public ::testing::Test {
 protected:
  void Play(const std::string& url) { platform::RunTask(loop_, preview.PlayAsync(url, {})); }

  // Starts a preview without waiting for it; the error it ended with, once it ended.
  struct Started {
    bool done = false;
    std::exception_ptr error;
  };
  // The completion handler shares ownership of the returned record, so it can still write to it if
  // the test has let go. A null error with done set means the preview started.
  std::shared_ptr<Started> StartPlaying(const std::string& url, platform::CancellationToken token = {}) {
    auto started = std::make_shared<Started>();
    boost::asio::co_spawn(loop_, preview.PlayAsync(url, token), [started](std::exception_ptr error) {
      started->error = error;
      started->done = true;
    });
    // Lets the coroutine run until it has to wait, so the preview is already starting when the
    // caller goes on.
    platform::RunPending(loop_);
    return started;
  }

  void Advance(std::chrono::milliseconds step) {
    clock->Advance(step);
    platform::RunPending(loop_);
  }

  boost::asio::io_context loop_;
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<platform::FakeAudioPlayer> fake_audio = std::make_shared<platform::FakeAudioPlayer>();
  platform::FakeAudioPlayer& audio = *fake_audio;
  // The one fake is passed twice and fills both audio roles, which puts session and player calls
  // into a single ordered log.
  PreviewPlayer preview{fake_audio, fake_audio, clock};
};

TEST_F(PreviewPlayerTest, PlaysInThePlaybackCategory) {
  Play("a");
  EXPECT_THAT(audio.Log(), ElementsAre("category playback", "activate", "create a", "play a"));
}

TEST_F(PreviewPlayerTest, SecondPreviewReleasesTheFirstBeforeStarting) {
  Play("a");
  Play("b");
  // "release a" must come before the second "category playback", so two players do not exist side
  // by side.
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
  // The failed session calls are still logged, and creating and playing follow as usual.
  EXPECT_THAT(audio.Log(), ElementsAre("category playback", "activate", "create a", "play a"));
}

TEST_F(PreviewPlayerTest, PlayerThatCannotStartFailsThePlay) {
  audio.FailPlay();
  EXPECT_THROW(Play("a"), std::runtime_error);
  // FailPlay is still in force here, but a player is created before it is played, so the second
  // error comes from the creation.
  audio.FailCreate();
  EXPECT_THROW(Play("b"), std::runtime_error);
}

TEST_F(PreviewPlayerTest, AudioThatCannotLoadIsNotPlayingAndIsReleased) {
  audio.StartPlayers(Start::LoadFails);
  // Loading fails after play was called, which has its own exception type, and the player that
  // already exists must be paused and released.
  EXPECT_THROW(Play("a"), PreviewNotPlayingException);
  EXPECT_THAT(audio.Log(),
              ElementsAre("category playback", "activate", "create a", "play a", "pause a", "release a"));
}

// The limit runs on the clock: silent until just before it, the preview still
// counts as starting; at the limit it is not playing and is released, so it
// cannot start sounding later.
TEST_F(PreviewPlayerTest, AudioSilentUntilTheLimitIsNotPlaying) {
  audio.StartPlayers(Start::Stalls);
  auto started = StartPlaying("a");
  Advance(PreviewPlayer::StartLimit - std::chrono::milliseconds(1));
  EXPECT_FALSE(started->done);
  Advance(std::chrono::milliseconds(1));
  // An assertion that ends the test is needed, since rethrowing a null exception pointer is
  // undefined.
  ASSERT_TRUE(started->done);
  EXPECT_THROW(std::rethrow_exception(started->error), PreviewNotPlayingException);
  EXPECT_EQ(audio.Log().back(), "release a");
}

TEST_F(PreviewPlayerTest, AStopOrACancelWhileStartingEndsTheStartAsCancelled) {
  audio.StartPlayers(Start::Stalls);
  auto stopped = StartPlaying("a");
  preview.Stop();
  platform::RunPending(loop_);
  ASSERT_TRUE(stopped->done);
  EXPECT_THROW(std::rethrow_exception(stopped->error), platform::OperationCanceledException);

  platform::CancellationSource source;
  auto cancelled = StartPlaying("b", source.Token());
  source.Cancel();
  platform::RunPending(loop_);
  ASSERT_TRUE(cancelled->done);
  EXPECT_THROW(std::rethrow_exception(cancelled->error), platform::OperationCanceledException);
  EXPECT_EQ(audio.Log().back(), "release b");
  // Counts the waits of both starts, the stopped and the cancelled one; a wait left behind would
  // fire later.
  EXPECT_EQ(clock->PendingDelays(), 0u) << "the limit's wait ended with the start";
}

TEST_F(PreviewPlayerTest, ANewerPreviewEndsTheWaitOfTheOlderOneAndKeepsPlaying) {
  audio.StartPlayers(Start::Stalls);
  auto older = StartPlaying("a");
  // The new mode is for the next player: "a" stays stalled while "b" sounds at once.
  audio.StartPlayers(Start::AtOnce);
  Play("b");
  ASSERT_TRUE(older->done);
  EXPECT_THROW(std::rethrow_exception(older->error), platform::OperationCanceledException);
  // Moves past the moment when the older start would have run out; a wait still alive would add a
  // pause and a release to the log.
  Advance(PreviewPlayer::StartLimit);
  EXPECT_EQ(audio.Log().back(), "play b") << "the older start's limit does not stop the newer preview";
}

TEST_F(PreviewPlayerTest, SoundThatBreaksOffAfterItStartedIsReported) {
  int interrupted = 0;
  preview.Interrupted().Subscribe([&] { ++interrupted; });
  Play("a");
  audio.BreakOff();
  // The count is right without running the loop, so the event is raised within BreakOff itself.
  EXPECT_EQ(interrupted, 1);
  preview.Stop();
  audio.BreakOff();
  EXPECT_EQ(interrupted, 1) << "a released preview says nothing more";
}

}  // namespace
}  // namespace cantivale::app
