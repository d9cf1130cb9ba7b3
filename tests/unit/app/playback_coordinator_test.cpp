/*
 * Checks which service the coordinator reports as chosen, how it finds providers, and what
 * opening, cancelling, reporting and stopping do to its current song and link. Each test gets a
 * coordinator from Make, built on settings, audio and providers that the fixture keeps hold of, so
 * a test can change a setting or read a provider's recorded links afterwards. RunTask drives each
 * coroutine on the fixture's loop and passes on what it returned or threw.
 */
#include "app/playback/playback_coordinator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/playback/preview_player.hpp"
#include "core/errors.hpp"
#include "platform/native/http_client.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/manual_clock.hpp"
#include "platform/testing/run_task.hpp"
#include "playback_fake_provider.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using testing::FakeMusicProvider;
using ::testing::IsEmpty;

// A coordinator whose backend client points at a closed port: these tests
// never reach the backend (the reporting paths run against the fake backend
// in the integration tests).
class PlaybackCoordinatorTest : public ::testing::Test {
 protected:
  // The settings and the fake audio are the fixture's own objects, so changes made after this call
  // reach the coordinator. The returned object is built directly in the caller's variable, so the
  // coordinator needs no copy or move.
  PlaybackCoordinator Make(std::vector<std::shared_ptr<IMusicServiceProvider>> providers) {
    auto clock = std::make_shared<platform::ManualClock>();
    auto api = std::make_shared<ApiClient>(std::make_shared<platform::HttpClient>(clock), settings, app_info, clock);
    return PlaybackCoordinator(providers, settings, api, std::make_shared<PreviewPlayer>(audio, audio, clock));
  }

  std::shared_ptr<platform::FakePreferences> preferences = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
      preferences, std::make_shared<platform::FakeSecureStorage>(), "http://127.0.0.1:1");
  std::shared_ptr<platform::FakeAppInfo> app_info = std::make_shared<platform::FakeAppInfo>();
  std::shared_ptr<platform::FakeAudioPlayer> audio = std::make_shared<platform::FakeAudioPlayer>();
  std::shared_ptr<FakeMusicProvider> spotify = std::make_shared<FakeMusicProvider>("spotify");
  // The false makes each open fail with FailureMessage, so tests can tell a refused open from a
  // successful one by picking the provider.
  std::shared_ptr<FakeMusicProvider> deezer = std::make_shared<FakeMusicProvider>("deezer", false);
  boost::asio::io_context loop;
};

TEST_F(PlaybackCoordinatorTest, SelectedServiceFallsBackToYouTubeMusicWithoutRewritingTheChoice) {
  auto coordinator = Make({spotify, deezer});
  // An absent key, an empty one, a service without a provider and a key in the wrong case all give
  // "youtube_music", although no provider in the list has that key. "preview" has no provider
  // either but is accepted as it stands.
  const std::vector<std::pair<core::Text, std::string>> cases = {
      {std::nullopt, "youtube_music"}, {"", "youtube_music"},  {"apple_music", "youtube_music"},
      {"Spotify", "youtube_music"},    {"spotify", "spotify"}, {"preview", "preview"},
  };
  for (const auto& [stored, expected] : cases) {
    settings->SetSelectedServiceKey(stored);
    EXPECT_EQ(coordinator.SelectedServiceKey(), expected) << stored.value_or("(absent)");
    EXPECT_EQ(coordinator.IsPreview(), expected == "preview");
    // The fallback is worked out on reading: with "apple_music" stored, the coordinator answers
    // "youtube_music" while the setting still says "apple_music".
    EXPECT_EQ(settings->SelectedServiceKey(), stored);
  }
}

TEST_F(PlaybackCoordinatorTest, FindsProvidersByTheirKey) {
  auto coordinator = Make({spotify, deezer});
  EXPECT_EQ(coordinator.GetProvider("deezer"), deezer);
  // "preview" can be chosen as a service but is not a provider, so callers must expect null for
  // it, as for an absent key.
  EXPECT_EQ(coordinator.GetProvider("preview"), nullptr);
  EXPECT_EQ(coordinator.GetProvider(std::nullopt), nullptr);
}

TEST_F(PlaybackCoordinatorTest, TwoProvidersWithOneKeyAreRefused) {
  // The two fakes are separate objects, so the clash is found by comparing keys, not pointers.
  EXPECT_THROW(Make({spotify, std::make_shared<FakeMusicProvider>("spotify")}), core::ArgumentException);
}

TEST_F(PlaybackCoordinatorTest, LinkOfAServiceWithoutProviderIsAnInvalidOperation) {
  auto coordinator = Make({spotify});
  core::PlaybackLink link{"tidal", "https://tidal.example/track/1", std::nullopt, false};
  // A plain try block is used because the message is checked as well as the type: it must name the
  // service that has no provider.
  try {
    platform::RunTask(loop, coordinator.OpenAsync(core::Song{}, link, {}));
    FAIL() << "expected an InvalidOperationException";
  } catch (const core::InvalidOperationException& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("'tidal'"));
  }
  // A link that no provider can take leaves no current link, unlike a provider that tries and
  // fails.
  EXPECT_EQ(coordinator.CurrentLink(), std::nullopt);
}

TEST_F(PlaybackCoordinatorTest, FailedOpenIsReturnedAndStillBecomesTheCurrentSong) {
  auto coordinator = Make({spotify, deezer});
  core::Song song{{}, "A", "T", 1990, std::nullopt};
  core::PlaybackLink link{"deezer", "https://www.deezer.com/track/1", std::nullopt, false};
  auto result = platform::RunTask(loop, coordinator.OpenAsync(song, link, {}));
  // A provider's failure comes back as a result with its link and message, not as an exception.
  EXPECT_EQ(result, (PlaybackResult{false, link, std::string(FakeMusicProvider::FailureMessage)}));
  EXPECT_THAT(deezer->opened, ElementsAre(link));
  EXPECT_EQ(coordinator.CurrentSong(), song);
  EXPECT_EQ(coordinator.CurrentLink(), link);
}

TEST_F(PlaybackCoordinatorTest, CancelledOpenChangesNothing) {
  auto coordinator = Make({spotify});
  platform::CancellationSource source;
  // The token is cancelled before the open begins, so the song must not be stored ahead of the
  // cancellation check.
  source.Cancel();
  core::PlaybackLink link{"spotify", "https://open.spotify.com/track/1", std::nullopt, true};
  EXPECT_THROW(platform::RunTask(loop, coordinator.OpenAsync(core::Song{}, link, source.Token())),
               platform::OperationCanceledException);
  EXPECT_EQ(coordinator.CurrentSong(), std::nullopt);
}

TEST_F(PlaybackCoordinatorTest, NothingIsReportedWithoutACurrentOrdinaryLink) {
  auto coordinator = Make({spotify});
  EXPECT_EQ(platform::RunTask(loop, coordinator.ReportAsync("code", {})), std::nullopt);
  // The last field marks the link as a fallback. Opening it succeeds, yet a fallback gives nothing
  // to report.
  core::PlaybackLink fallback{"spotify", "https://open.spotify.com/search/a", std::nullopt, true};
  platform::RunTask(loop, coordinator.OpenAsync(core::Song{}, fallback, {}));
  EXPECT_EQ(platform::RunTask(loop, coordinator.ReportAsync("code", {})), std::nullopt);
  // An ordinary link is made current without an open, so the empty report that follows can only
  // come from Stop having cleared it.
  coordinator.SetCurrentLink(core::PlaybackLink{"spotify", "https://open.spotify.com/track/a", std::nullopt, false});
  coordinator.Stop();
  EXPECT_EQ(platform::RunTask(loop, coordinator.ReportAsync("code", {})), std::nullopt);
  // The earlier open of the fallback had set a song, and Stop clears that too.
  EXPECT_EQ(coordinator.CurrentSong(), std::nullopt);
}

TEST_F(PlaybackCoordinatorTest, StopWithNothingPlayingIsHarmless) {
  auto coordinator = Make({});
  coordinator.Stop();
  // With no preview running, Stop must not even pause or release a player.
  EXPECT_THAT(audio->Log(), IsEmpty());
}

}  // namespace
}  // namespace cantivale::app
