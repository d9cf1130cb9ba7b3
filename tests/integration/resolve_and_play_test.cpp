/*
 * Runs the resolve flow against a fake backend while a simulated clock lets its waits pass at
 * once. Start builds the backend and everything that depends on it, so each test calls it before
 * Resolve or ResolveBodies. Resolve counts the flow's callbacks in polls, and ResolveBodies reads
 * back the posts that arrived. Comparing the two shows how often the flow asked and when it gave
 * up.
 */
#include "app/playback/resolve_and_play.hpp"

#include <chrono>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
#include "app/settings/app_config.hpp"
#include "platform/native/http_client.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/time/system_clock.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"

namespace cantivale::app {
namespace {

using namespace std::chrono_literals;

constexpr const char* kCard = "https://cards.cantivale.app/de/1";

// A clock whose waits pass at once and move its time on by the wait, so a
// resolution polls through its whole limit without the test stepping it.
class InstantClock final : public platform::IClock {
 public:
  // Both kinds of time come from the one counter, so they advance together and start at their
  // clocks' epochs.
  std::chrono::system_clock::time_point UtcNow() const override {
    return std::chrono::system_clock::time_point(now_);
  }
  std::chrono::steady_clock::time_point Now() const override { return std::chrono::steady_clock::time_point(now_); }
  platform::Task<void> DelayAsync(std::chrono::milliseconds delay, platform::CancellationToken token) override {
    // A cancelled wait throws before the time moves on, so it does not use up any of the limit.
    token.ThrowIfCancellationRequested();
    now_ += delay;
    co_return;
  }

 private:
  std::chrono::milliseconds now_{0};
};

// The flow against a fake backend whose resolutions stay pending for that
// many requests; it polls every 1.5 s for at most 6 s.
class ResolveAndPlayBackendTest : public ::testing::Test {
 protected:
  // Takes the number of pending replies as a parameter because the backend gets it at
  // construction, which is why the backend and the flow are not built with the fixture.
  void Start(int pending_polls) {
    fake_backend::FakeBackendOptions options;
    options.ClientKey = AppConfig::ClientKey();
    options.PendingPolls = pending_polls;
    backend = std::make_unique<fake_backend::FakeBackend>(options);
    // The backend has to be running before the settings below read its address.
    backend->Start();
    settings = std::make_shared<AppSettings>(std::make_shared<platform::FakePreferences>(),
                                             std::make_shared<platform::FakeSecureStorage>(), backend->BaseAddress());
    settings->SetSelectedServiceKey("preview");
    // The HTTP client has the system clock because its requests take real time. The API client and
    // the flow share the simulated one, so only the flow's own waits move the limit closer.
    auto api =
        std::make_shared<ApiClient>(std::make_shared<platform::HttpClient>(std::make_shared<platform::SystemClock>()),
                                    settings, std::make_shared<platform::FakeAppInfo>(), clock);
    auto audio = std::make_shared<platform::FakeAudioPlayer>();
    // No music providers are needed, as these tests resolve a card but open no link.
    auto coordinator =
        std::make_shared<PlaybackCoordinator>(std::vector<std::shared_ptr<IMusicServiceProvider>>{}, settings, api,
                                              std::make_shared<PreviewPlayer>(audio, audio, clock));
    flow.emplace(api, coordinator, clock, ResolveAndPlay::Timing{1500ms, 6s});
  }

  core::ResolveResponse Resolve(bool force) {
    return platform::RunTask(loop, flow->ResolveAsync(kCard, force, {}, [this] { ++polls; }));
  }

  std::vector<std::string> ResolveBodies() const {
    std::vector<std::string> bodies;
    for (const auto& request : backend->RequestLog()) {
      if (request.Verb == "POST" && request.Target == "/api/v1/resolve") bodies.push_back(request.Body);
    }
    return bodies;
  }

  std::unique_ptr<fake_backend::FakeBackend> backend;
  std::shared_ptr<AppSettings> settings;
  std::shared_ptr<InstantClock> clock = std::make_shared<InstantClock>();
  std::optional<ResolveAndPlay> flow;
  boost::asio::io_context loop;
  int polls = 0;
};

TEST_F(ResolveAndPlayBackendTest, APendingResolutionIsPolledUntilReadyAndOnlyTheFirstRequestForces) {
  // Two pending replies make three posts: the first and second are answered as pending, the third
  // as ready. The callback runs once for each repeat, hence 2 polls against 3 bodies.
  Start(2);
  auto reply = Resolve(true);
  EXPECT_EQ(reply.Status, core::ResolveStatus::Ready);
  EXPECT_EQ(polls, 2);
  auto bodies = ResolveBodies();
  ASSERT_EQ(bodies.size(), 3u);
  EXPECT_NE(bodies[0].find("\"force\":true"), std::string::npos);
  EXPECT_NE(bodies[2].find("\"force\":false"), std::string::npos);
  EXPECT_NE(bodies[0].find("\"serviceKey\":\"preview\""), std::string::npos) << bodies[0];
}

TEST_F(ResolveAndPlayBackendTest, AResolutionStillPendingAtTheLimitIsReturnedAsItIs) {
  // 1000 pending replies are far more than the limit leaves room for, so the time ends the polling
  // and not the backend. The posts fall at 0, 1.5, 3, 4.5 and 6 s of simulated time.
  Start(1000);
  EXPECT_EQ(Resolve(false).Status, core::ResolveStatus::Pending);
  // 6 s from before the first request, 1.5 s apart: the first post and four more.
  EXPECT_EQ(ResolveBodies().size(), 5u);
}

TEST_F(ResolveAndPlayBackendTest, AnEmptyReplyFailsAtOnceInsteadOfBeingWaitedFor) {
  Start(0);
  // The fault can only be set after Start, which creates the backend. With no pending replies
  // configured, the missing content is the sole reason for the failure.
  backend->SetFault("/api/v1/resolve", fake_backend::Fault{.NoContent = true});
  EXPECT_THROW(Resolve(false), NoResolutionError);
  EXPECT_EQ(ResolveBodies().size(), 1u);
  EXPECT_EQ(polls, 0);
}

}  // namespace
}  // namespace cantivale::app
