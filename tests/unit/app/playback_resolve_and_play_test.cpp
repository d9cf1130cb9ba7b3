/*
 * Checks how a resolve reply is turned into links to offer, and what playing and playing again do
 * with them. The flow and the coordinator share one backend client and one clock, and the
 * coordinator reads the settings that Choose writes, so choosing a service affects both. Results
 * are compared with the links the fake providers recorded, which shows which app was really asked.
 * An empty result means there was nothing to open, while a result without success means an attempt
 * failed.
 */
#include "app/playback/resolve_and_play.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>

#include "app/playback/playback_coordinator.hpp"
#include "app/playback/preview_player.hpp"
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

// The address is derived from the key, so two links are equal exactly when key and fallback mark
// agree.
core::PlaybackLink Link(std::string key, bool fallback = false) {
  return {key, "https://music.example/" + key, std::nullopt, fallback};
}

// Passing no link leaves the reply's own link absent while its list is still filled, which is how
// the fallback cases are built.
core::ResolveResponse Reply(std::optional<core::PlaybackLink> link, std::vector<core::PlaybackLink> links) {
  core::ResolveResponse reply;
  reply.Song = core::Song{};
  reply.Link = std::move(link);
  reply.Links = core::MakeList(std::move(links));
  return reply;
}

// The flow over a coordinator with a Spotify provider that opens and a
// Deezer provider that fails; its backend client points at a closed port,
// so a preview ends with the backend's error message and nothing plays.
class ResolveAndPlayTest : public ::testing::Test {
 protected:
  // Works after the coordinator has been built, because both hold the same settings object.
  void Choose(std::string key) { settings->SetSelectedServiceKey(std::move(key)); }

  std::shared_ptr<platform::FakePreferences> preferences = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
      preferences, std::make_shared<platform::FakeSecureStorage>(), "http://127.0.0.1:1");
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
  std::shared_ptr<ApiClient> api = std::make_shared<ApiClient>(
      std::make_shared<platform::HttpClient>(clock), settings, std::make_shared<platform::FakeAppInfo>(), clock);
  std::shared_ptr<platform::FakeAudioPlayer> audio = std::make_shared<platform::FakeAudioPlayer>();
  std::shared_ptr<FakeMusicProvider> spotify = std::make_shared<FakeMusicProvider>("spotify");
  std::shared_ptr<FakeMusicProvider> deezer = std::make_shared<FakeMusicProvider>("deezer", false);
  std::shared_ptr<PlaybackCoordinator> coordinator =
      std::make_shared<PlaybackCoordinator>(std::vector<std::shared_ptr<IMusicServiceProvider>>{spotify, deezer},
                                            settings, api, std::make_shared<PreviewPlayer>(audio, audio, clock));
  // Must stay below the client, the coordinator and the clock, which are copied into it when the
  // fixture is built.
  ResolveAndPlay flow{api, coordinator, clock, {std::chrono::milliseconds(1500), std::chrono::seconds(20)}};
  boost::asio::io_context loop;
};

TEST_F(ResolveAndPlayTest, TheChosenServicesLinkThenItsFallbackAndTheFirstOrdinaryLinkAnAppCanOpen) {
  struct Case {
    const char* name;
    core::ResolveResponse reply;
    std::optional<core::PlaybackLink> service_link;
    std::optional<core::PlaybackLink> other_link;
  };
  // In the second case Deezer's fallback comes first but Spotify is chosen, so Spotify's is taken,
  // and fallbacks do not count as the other link. In the third, "tidal" is skipped for want of a
  // provider and Deezer is the next ordinary link; Spotify's ordinary link in the list does not
  // become the service link, since only a fallback is taken from there.
  const Case cases[] = {
      {"the reply's own link", Reply(Link("spotify"), {Link("deezer")}), Link("spotify"), Link("deezer")},
      {"the chosen service's fallback", Reply(std::nullopt, {Link("deezer", true), Link("spotify", true)}),
       Link("spotify", true), std::nullopt},
      {"no provider, no fallback", Reply(std::nullopt, {Link("tidal"), Link("deezer"), Link("spotify")}),
       std::nullopt, Link("deezer")},
      {"no list at all", core::ResolveResponse{}, std::nullopt, std::nullopt},
  };
  Choose("spotify");
  for (const Case& c : cases) {
    // Adds the case's name to a failure, as the checks below are the same lines for each case.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(flow.ServiceLink(c.reply), c.service_link);
    EXPECT_EQ(flow.OtherLink(c.reply), c.other_link);
  }
}

TEST_F(ResolveAndPlayTest, PlayOpensTheLinkAndNamesTheServiceReallyUsed) {
  Choose("spotify");
  // Spotify is chosen but the link is Deezer's: the link decides which provider opens, and the
  // result names that one.
  auto opened = platform::RunTask(loop, flow.PlayAsync(core::Song{}, Link("deezer"), {}));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->Link, Link("deezer"));
  EXPECT_EQ(opened->Message, std::string(FakeMusicProvider::FailureMessage));
  // Without a link there is no result at all, rather than a failed one.
  EXPECT_EQ(platform::RunTask(loop, flow.PlayAsync(core::Song{}, std::nullopt, {})), std::nullopt);
  EXPECT_THAT(spotify->opened, IsEmpty());
}

TEST_F(ResolveAndPlayTest, PreviewsIgnoreTheLinkAndSayWhyNothingPlays) {
  Choose("preview");
  auto played = platform::RunTask(loop, flow.PlayAsync(core::Song{}, Link("spotify"), {}));
  ASSERT_TRUE(played);
  EXPECT_FALSE(played->Success);
  // The result carries no link, although one was passed in.
  EXPECT_EQ(played->Link, std::nullopt);
  EXPECT_TRUE(played->Message) << "the reason comes with the result";
  EXPECT_THAT(spotify->opened, IsEmpty());
  // The failure comes before any audio call, so not even the session category is set.
  EXPECT_THAT(audio->Log(), IsEmpty());
}

TEST_F(ResolveAndPlayTest, PlayingAgainReopensTheCurrentLinkElseTheOtherAndReportsAFailureAsTheFirstOpenDid) {
  Choose("spotify");
  // This open fails, but its link still becomes the current one, and the replay below depends on
  // that.
  auto first = platform::RunTask(loop, flow.PlayAsync(core::Song{}, Link("deezer"), {}));
  // The Spotify link is ignored while a current link exists, so Deezer is asked a second time.
  auto again = platform::RunTask(loop, flow.PlayAgainAsync(core::Song{}, Link("spotify"), {}));
  ASSERT_TRUE(first && again);
  EXPECT_EQ(again, first) << "a failed reopen carries the first open's message";
  EXPECT_THAT(deezer->opened, ElementsAre(Link("deezer"), Link("deezer")));

  // Clears the current link, so the next replay has to use the link it is given.
  coordinator->Stop();
  auto other = platform::RunTask(loop, flow.PlayAgainAsync(core::Song{}, Link("spotify"), {}));
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->Success);
  EXPECT_THAT(spotify->opened, ElementsAre(Link("spotify")));
  // PlayAsync would have made this link current; a replay leaves the state as Stop left it.
  EXPECT_EQ(coordinator->CurrentLink(), std::nullopt) << "a replay changes no current link";

  EXPECT_EQ(platform::RunTask(loop, flow.PlayAgainAsync(core::Song{}, std::nullopt, {})), std::nullopt);
  // The coordinator's own open throws for a service without a provider, but a replay gives an
  // empty result.
  EXPECT_EQ(platform::RunTask(loop, flow.PlayAgainAsync(core::Song{}, Link("tidal"), {})), std::nullopt);
}

}  // namespace
}  // namespace cantivale::app
