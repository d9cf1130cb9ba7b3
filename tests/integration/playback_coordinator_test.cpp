/*
 * Drives the coordinator through a real ApiClient and HttpClient against a fake backend, and
 * checks both the returned result and what reached the backend or the audio fake. Each test gets a
 * fresh fixture with its own catalogue file, backend and event loop. Await runs a task on that
 * loop to its end, and the backend's request log then shows which reports were sent. Cancellation
 * tests start a watcher on the same loop first, which cancels once the request under test has
 * arrived.
 */
#include "app/playback/playback_coordinator.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/json/parse.hpp>

#include "app/playback/preview_player.hpp"
#include "app/settings/app_config.hpp"
#include "core/guid.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/native/http_client.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/run_task.hpp"
#include "platform/time/system_clock.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"
#include "tests/unit/app/playback_fake_provider.hpp"

namespace cantivale::app {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::FakeMusicProvider;
using ::testing::IsEmpty;

// Must stay equal to the preview address of song 1 in the catalogue below, since the playback test
// expects the audio fake to be given exactly this address.
constexpr std::string_view kAllowedPreview = "https://cdns-preview-1.dzcdn.net/stream/a.mp3";

// Songs whose previews are allowed, on plain http, on a foreign host, or missing.
constexpr std::string_view kCatalog = R"({"tags": [], "failures": [], "songs": [
  {"id": "00000000-0000-0000-0000-000000000001", "title": "Allowed", "year": 1990, "reportOutcome": "Corrected",
   "preview": {"url": "https://cdns-preview-1.dzcdn.net/stream/a.mp3", "source": "deezer"}},
  {"id": "00000000-0000-0000-0000-000000000002", "title": "Plain http", "year": 1991,
   "preview": {"url": "http://cdns-preview-1.dzcdn.net/stream/b.mp3", "source": "deezer"}},
  {"id": "00000000-0000-0000-0000-000000000003", "title": "Foreign host", "year": 1992,
   "preview": {"url": "https://audio.example.com/c.mp3", "source": "other"}},
  {"id": "00000000-0000-0000-0000-000000000004", "title": "No preview", "year": 1993}
]})";

// Gives the song with the catalogue's id for n. The number fills the last digit of the id, so n
// must be a single digit: 3 gives the id ending in 0003, while 10 would make the text one
// character too long to be a GUID.
core::Song SongNumber(int n) {
  return core::Song{*core::ParseGuid("00000000-0000-0000-0000-00000000000" + std::to_string(n)), std::nullopt,
                    std::nullopt, std::nullopt, std::nullopt};
}

// With fallback set, the link still opens but is not to be reported as opened.
core::PlaybackLink SpotifyLink(bool fallback = false) {
  return {"spotify", "https://open.spotify.com/track/a", std::nullopt, fallback};
}

std::string WriteCatalog() {
  // A fresh GUID in the name keeps tests that run at the same time from sharing, or deleting, each
  // other's catalogue.
  auto path =
      std::filesystem::temp_directory_path() / ("playback-catalog-" + core::GuidTextN(core::NewGuid()) + ".json");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the backend is given the path.
  std::ofstream(path) << kCatalog;
  return path.string();
}

fake_backend::FakeBackendOptions Options(const std::string& catalog_path) {
  fake_backend::FakeBackendOptions options;
  options.ClientKey = AppConfig::ClientKey();
  options.CatalogPath = catalog_path;
  return options;
}

// A coordinator over the real backend client, talking to a fake backend
// that serves the small catalogue above.
class PlaybackCoordinatorBackendTest : public ::testing::Test {
 protected:
  ~PlaybackCoordinatorBackendTest() override { std::filesystem::remove(catalog_path); }

  // Blocks the test until the task has finished and passes on its result or its exception, which
  // is why the tests can wrap it in EXPECT_THROW. Work spawned on the loop earlier makes progress
  // during this call.
  template <class T>
  T Await(platform::Task<T> task) {
    return platform::RunTask(loop, std::move(task));
  }

  // Gives the logged requests whose target starts with the prefix, in log order. A prefix can
  // therefore stop short of a song's id and still find the request.
  std::vector<fake_backend::LoggedRequest> Requests(std::string_view prefix) const {
    std::vector<fake_backend::LoggedRequest> found;
    for (auto& request : backend.RequestLog()) {
      if (request.Target.starts_with(prefix)) found.push_back(std::move(request));
    }
    return found;
  }

  // Cancels the source as soon as the backend has received a request of the prefix.
  void CancelOnRequest(std::string prefix) {
    // Only queues the watcher. It starts running when Await drives the loop, so this must be
    // called before the Await whose request is to be cancelled.
    boost::asio::co_spawn(loop, WatchAsync(std::move(prefix)), boost::asio::detached);
  }
  // Takes the prefix by value because the coroutine goes on after CancelOnRequest has returned.
  platform::Task<void> WatchAsync(std::string prefix) {
    boost::asio::steady_timer timer(loop);
    // The wait between looks at the log hands the loop back to the request under test. A plain
    // loop here would block the single thread, and the request would never be sent.
    while (Requests(prefix).empty()) {
      timer.expires_after(5ms);
      co_await timer.async_wait(boost::asio::use_awaitable);
    }
    source.Cancel();
  }

  static std::string Path(std::string_view path) { return std::string(path); }

  // The order of these members matters, as they are built from top to bottom: the catalogue is
  // written before the backend's options name it, the backend runs before the settings take its
  // address, and the settings and client exist before the coordinator receives them.
  std::string catalog_path = WriteCatalog();
  fake_backend::FakeBackend backend{Options(catalog_path)};
  // Started before the settings below read its address.
  bool backend_started = (backend.Start(), true);
  boost::asio::io_context loop;
  std::shared_ptr<AppSettings> settings =
      std::make_shared<AppSettings>(std::make_shared<platform::FakePreferences>(),
                                    std::make_shared<platform::FakeSecureStorage>(), backend.BaseAddress());
  std::shared_ptr<platform::SystemClock> clock = std::make_shared<platform::SystemClock>();
  std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(
      std::make_shared<platform::HttpClient>(clock), settings, std::make_shared<platform::FakeAppInfo>(), clock);
  std::shared_ptr<platform::FakeAudioPlayer> audio = std::make_shared<platform::FakeAudioPlayer>();
  std::shared_ptr<FakeMusicProvider> spotify = std::make_shared<FakeMusicProvider>("spotify");
  // The false makes this provider's opens fail, which the tests use for an open without success.
  std::shared_ptr<FakeMusicProvider> deezer = std::make_shared<FakeMusicProvider>("deezer", false);
  // The audio fake is passed both as session and as player factory, so its log shows the calls of
  // both in one sequence.
  PlaybackCoordinator coordinator{
      {spotify, deezer}, settings, api, std::make_shared<PreviewPlayer>(audio, audio, clock)};
  platform::CancellationSource source;
};

TEST_F(PlaybackCoordinatorBackendTest, SuccessfulOpenIsReportedOnceWithTheSongAndLink) {
  auto result = Await(coordinator.OpenAsync(SongNumber(1), SpotifyLink(), {}));
  EXPECT_EQ(result, (PlaybackResult{true, SpotifyLink(), std::nullopt}));
  // The open does not complete before its report has been answered, so the log can be read without
  // waiting.
  auto reports = Requests(ApiClient::OpenedLinkPath);
  ASSERT_EQ(reports.size(), 1u);
  auto body = boost::json::parse(reports[0].Body).as_object();
  EXPECT_EQ(body.at("songId").as_string(), "00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(body.at("serviceKey").as_string(), "spotify");
  EXPECT_EQ(body.at("url").as_string(), "https://open.spotify.com/track/a");
}

// Two different reasons for silence share one check at the end: the first open succeeds but
// through a fallback link, the second uses an ordinary link but fails.
TEST_F(PlaybackCoordinatorBackendTest, FallbackLinksAndFailedOpensAreNotReported) {
  EXPECT_TRUE(Await(coordinator.OpenAsync(SongNumber(1), SpotifyLink(true), {})).Success);
  core::PlaybackLink deezer_link{"deezer", "https://www.deezer.com/track/1", std::nullopt, false};
  EXPECT_FALSE(Await(coordinator.OpenAsync(SongNumber(1), deezer_link, {})).Success);
  EXPECT_THAT(Requests(ApiClient::OpenedLinkPath), IsEmpty());
}

TEST_F(PlaybackCoordinatorBackendTest, BackendErrorOfTheOpenReportIsIgnored) {
  fake_backend::Fault fault;
  fault.Status = 500;
  backend.SetFault(Path(ApiClient::OpenedLinkPath), fault);
  EXPECT_EQ(Await(coordinator.OpenAsync(SongNumber(1), SpotifyLink(), {})),
            (PlaybackResult{true, SpotifyLink(), std::nullopt}));
  // The single logged request shows that the report was really tried, and that the error did not
  // lead to a second attempt.
  EXPECT_EQ(Requests(ApiClient::OpenedLinkPath).size(), 1u);
}

TEST_F(PlaybackCoordinatorBackendTest, CancellationDuringTheOpenReportEndsTheOpen) {
  fake_backend::Fault fault;
  // Holds the reply back for 2 s, far longer than the watcher's 5 ms step, so the cancellation
  // arrives while the report is still under way.
  fault.Delay = 2s;
  backend.SetFault(Path(ApiClient::OpenedLinkPath), fault);
  CancelOnRequest(Path(ApiClient::OpenedLinkPath));
  EXPECT_THROW(Await(coordinator.OpenAsync(SongNumber(1), SpotifyLink(), source.Token())),
               platform::OperationCanceledException);
}

// The open itself fails here, yet its song and link become the current ones. ReportAsync is given
// only the card's code and takes the rest from them, and the Corrected outcome comes from song 1's
// entry in the catalogue.
TEST_F(PlaybackCoordinatorBackendTest, ReportAfterAnOpenSendsTheCurrentSongAndLink) {
  core::PlaybackLink deezer_link{"deezer", "https://www.deezer.com/track/1", std::nullopt, false};
  Await(coordinator.OpenAsync(SongNumber(1), deezer_link, {}));
  auto reply = Await(coordinator.ReportAsync("https://cards.cantivale.app/us/7", {}));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->Outcome, core::ReportOutcome::Corrected);
  auto reports = Requests(ApiClient::SongReportPath);
  ASSERT_EQ(reports.size(), 1u);
  auto body = boost::json::parse(reports[0].Body).as_object();
  EXPECT_EQ(body.at("code").as_string(), "https://cards.cantivale.app/us/7");
  EXPECT_EQ(body.at("songId").as_string(), "00000000-0000-0000-0000-000000000001");
  EXPECT_EQ(body.at("serviceKey").as_string(), "deezer");
  EXPECT_EQ(body.at("url").as_string(), "https://www.deezer.com/track/1");
}

TEST_F(PlaybackCoordinatorBackendTest, ReportErrorsReachTheCaller) {
  // A report is only sent when there is a current link, so the song and link are set directly,
  // without an open that would send a request of its own.
  coordinator.SetCurrentLink(SpotifyLink());
  coordinator.SetCurrentSong(core::Song{});
  EXPECT_THROW(Await(coordinator.ReportAsync("code", {})), ApiException);
}

TEST_F(PlaybackCoordinatorBackendTest, AllowedPreviewPlaysAndClearsTheCurrentLink) {
  // The open gives the coordinator a current link first; otherwise its absence after the preview
  // would prove nothing.
  Await(coordinator.OpenAsync(SongNumber(1), SpotifyLink(), {}));
  auto result = Await(coordinator.PlayPreviewAsync(SongNumber(1), {}));
  EXPECT_EQ(result, (PlaybackResult{true, std::nullopt, std::nullopt}));
  std::string url(kAllowedPreview);
  EXPECT_THAT(audio->Log(), ElementsAre("category playback", "activate", "create " + url, "play " + url));
  EXPECT_EQ(coordinator.CurrentSong(), SongNumber(1));
  EXPECT_EQ(coordinator.CurrentLink(), std::nullopt);
  // The song is still current but the link is gone, so the report gives nothing back and no
  // request goes out.
  EXPECT_EQ(Await(coordinator.ReportAsync("code", {})), std::nullopt);
  EXPECT_THAT(Requests(ApiClient::SongReportPath), IsEmpty());
}

// Song 2 has the right host but plain http, song 3 has https but another host, and song 4 has no
// preview. All three end in the same message, and the empty log shows that not even the audio
// session was activated.
TEST_F(PlaybackCoordinatorBackendTest, PreviewsOffTheMediaHostsOrMissingPlayNothing) {
  for (int song : {2, 3, 4}) {
    EXPECT_EQ(Await(coordinator.PlayPreviewAsync(SongNumber(song), {})),
              (PlaybackResult{false, std::nullopt, std::string(PlaybackCoordinator::NoPreviewMessage)}))
        << song;
  }
  EXPECT_THAT(audio->Log(), IsEmpty());
}

TEST_F(PlaybackCoordinatorBackendTest, PreviewRequestFailureCarriesTheBackendMessage) {
  fake_backend::Fault fault;
  fault.Status = 500;
  // The path ends before the song's id, so the fault meets the preview request of whichever song
  // is asked for.
  backend.SetFault("/api/v1/songs/", fault);
  EXPECT_EQ(Await(coordinator.PlayPreviewAsync(SongNumber(1), {})),
            (PlaybackResult{false, std::nullopt, std::string(ApiException::ServerErrorMessage)}));
}

// A preview is a success only once its sound plays: a player that cannot
// start, or audio that cannot load, is the cannot-play message.
TEST_F(PlaybackCoordinatorBackendTest, PreviewWhoseSoundDoesNotPlayGivesTheCannotPlayMessage) {
  // Both cases run on the same fixture, so the second begins with whatever state the first left in
  // the audio fake and the coordinator.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"player cannot start", [this] { audio->FailPlay(); }},
      {"audio cannot load", [this] { audio->StartPlayers(platform::FakeAudioPlayer::Start::LoadFails); }},
  };
  for (const auto& [name, fail] : cases) {
    SCOPED_TRACE(name);
    fail();
    EXPECT_EQ(Await(coordinator.PlayPreviewAsync(SongNumber(1), {})),
              (PlaybackResult{false, std::nullopt, std::string(PlaybackCoordinator::CannotPlayMessage)}));
  }
}

TEST_F(PlaybackCoordinatorBackendTest, CancellationWhileFetchingThePreviewPlaysNothing) {
  fake_backend::Fault fault;
  fault.Delay = 2s;
  backend.SetFault("/api/v1/songs/", fault);
  CancelOnRequest("/api/v1/songs/");
  EXPECT_THROW(Await(coordinator.PlayPreviewAsync(SongNumber(1), source.Token())),
               platform::OperationCanceledException);
  // Cancelled before the address of the preview was known, so the audio must be untouched, without
  // even a category or activate entry.
  EXPECT_THAT(audio->Log(), IsEmpty());
}

}  // namespace
}  // namespace cantivale::app
