/*
 * Checks how MusicServiceProvider opens a song's link: it refuses links off the music hosts, turns
 * a web link into the form the service's app takes, tries that first and falls back to the web
 * link. The static conversions are tested as tables; the rest goes through OpenAsync, which runs
 * the opening inside the playback hook and reports a PlaybackResult. The fixture's links log each
 * attempt, so order and absence of calls can be checked as well as the result.
 */
#include "app/music/music_service_provider.hpp"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>

#include "music_test_support.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::app {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The last member is isFallback, which stays false throughout these tests.
core::PlaybackLink Link(std::string key, std::string url, core::Text track_id = std::nullopt) {
  return {std::move(key), std::move(url), std::move(track_id), false};
}

struct AppLinkCase {
  core::PlaybackLink link;
  // Absent when the link has no app form, in which case only the web link can be opened.
  core::Text expected;
};

// Each service keeps what its app needs: Spotify turns the path into colons, so /track/abc becomes
// spotify:track:abc, while Deezer, Apple Music and YouTube Music swap the scheme and keep path and
// query, escapes included. YouTube uses only the track id and ignores the one in the address.
// Paths match by exact case and without a language prefix, but the host may be in any case.
TEST(MusicServiceProviderLinks, TurnsWebLinksIntoAppLinks) {
  const std::vector<AppLinkCase> cases = {
      {Link("spotify", "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC"),
       "spotify:track:4uLU6hMCjMI75M1A2tKUQC"},
      {Link("spotify", "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC/"),
       "spotify:track:4uLU6hMCjMI75M1A2tKUQC"},
      {Link("spotify", "https://open.spotify.com/search/abba%20waterloo"), "spotify:search:abba%20waterloo"},
      {Link("spotify", "https://open.spotify.com/intl-de/track/4uLU6hMCjMI75M1A2tKUQC"), std::nullopt},
      {Link("spotify", "https://open.spotify.com/album/1"), std::nullopt},
      {Link("spotify", "https://open.spotify.com/Track/1"), std::nullopt},
      {Link("deezer", "https://www.deezer.com/track/3135556"), "deezer://www.deezer.com/track/3135556"},
      {Link("deezer", "https://WWW.Deezer.com//search/queen%2Fbowie"),
       "deezer://www.deezer.com/search/queen%2Fbowie"},
      {Link("deezer", "https://www.deezer.com/en/track/3135556"), std::nullopt},
      {Link("apple_music", "https://music.apple.com/us/album/caf%C3%A9/1440857781?i=1440857786&l=en"),
       "music://music.apple.com/us/album/caf%C3%A9/1440857781?i=1440857786&l=en"},
      {Link("youtube_music", "https://music.youtube.com/watch?v=dQw4w9WgXcQ&list=RD%2Bx"),
       "youtubemusic://music.youtube.com/watch?v=dQw4w9WgXcQ&list=RD%2Bx"},
      {Link("youtube", "https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"), "vnd.youtube://dQw4w9WgXcQ"},
      {Link("youtube", "https://youtu.be/dQw4w9WgXcQ"), std::nullopt},
      {Link("youtube", "https://www.youtube.com/watch?v=x", ""), std::nullopt},
      {Link("youtube", "https://www.youtube.com/watch?v=x", "dQw4w9WgXc/"), std::nullopt},
      {Link("youtube", "https://www.youtube.com/watch?v=x", "dQw4w9WgXcQ?x=1"), std::nullopt},
      {Link("apple_music", "https://evil.example/us/album/x/1"), std::nullopt},
      {Link("youtube", "https://evil.example/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ"), std::nullopt},
      {Link("spotify", "http://open.spotify.com/track/1"), std::nullopt},
      {Link("spotify", "https://open.spotify.com:bad/track/1"), std::nullopt},
      {Link("preview", "https://open.spotify.com/track/1"), std::nullopt},
  };
  // The link is printed on failure because many rows differ in a single character.
  for (const auto& c : cases) {
    EXPECT_EQ(MusicServiceProvider::ToAppDeepLink(c.link), c.expected) << core::ToString(c.link);
  }
}

// The host must match as a whole: a music host followed by .evil.example is a different host. A
// user name in front of the host, a missing scheme and plain http are refused as well.
TEST(MusicServiceProviderLinks, SupportsOnlyHttpsLinksOnTheMusicHosts) {
  const std::vector<std::pair<core::Text, bool>> cases = {
      {"https://open.spotify.com/track/1", true},
      {"https://MUSIC.Apple.COM/us/album/x/1", true},
      {"https://youtu.be/dQw4w9WgXcQ", true},
      {"http://open.spotify.com/track/1", false},
      {"https://user:pw@open.spotify.com/track/1", false},
      {"https://open.spotify.com.evil.example/track/1", false},
      {"open.spotify.com/track/1", false},
      {"", false},
      {std::nullopt, false},
  };
  for (const auto& [url, supported] : cases) {
    EXPECT_EQ(MusicServiceProvider::IsSupportedUrl(url), supported) << url.value_or("(absent)");
  }
  // A count beside the samples above, so a host added or dropped has to be changed here too.
  EXPECT_EQ(MusicServiceProvider::SupportedHosts().size(), 9u);
}

// Records the key it was given and refuses to open, as a hook that blocks
// external playback would.
class RefusingHook final : public IExternalPlaybackHook {
 public:
  bool IsRequired() const override { return true; }
  bool IsSatisfied() const override { return false; }
  void Request() override {}
  // The operation it is given is never run, so a provider that opened links outside the hook would
  // show up in the link log.
  platform::Task<bool> RunAsync(std::string serviceKey, OpenOperation, platform::CancellationToken) override {
    keys.push_back(serviceKey);
    co_return false;
  }
  void Refresh() override {}
  std::vector<std::string> keys;
};

class MusicServiceProviderTest : public ::testing::Test, protected testing::MusicFixture {
 protected:
  // The provider lives on this stack frame, which works because Await finishes the coroutine
  // before the function returns.
  PlaybackResult Open(const std::string& key, std::optional<core::PlaybackLink> link,
                      platform::CancellationToken token = {}) {
    MusicServiceProvider provider(key, hook, launcher_ptr);
    return Await(provider.OpenAsync(core::Song{}, std::move(link), token));
  }
};

// The result carries the original web link, not the app link that was opened.
TEST_F(MusicServiceProviderTest, OpensTheAppLinkWhenTheAppTakesIt) {
  links.Accept("spotify:");
  auto link = Link("spotify", "https://open.spotify.com/track/abc");
  EXPECT_EQ(Open("spotify", link), (PlaybackResult{true, link, std::nullopt}));
  EXPECT_THAT(links.Calls(), ElementsAre("open spotify:track:abc"));
}

TEST_F(MusicServiceProviderTest, FallsBackToTheWebLinkWhenTheAppLinkCannotOpen) {
  links.Accept("https:");
  auto link = Link("deezer", "https://www.deezer.com/track/1");
  EXPECT_TRUE(Open("deezer", link).Success);
  EXPECT_THAT(links.Calls(),
              ElementsAre("open deezer://www.deezer.com/track/1", "open https://www.deezer.com/track/1"));
}

// Without a track id there is no YouTube app link, so a single attempt is logged instead of two.
TEST_F(MusicServiceProviderTest, OpensOnlyTheWebLinkWithoutAnAppForm) {
  links.Accept("https:");
  EXPECT_TRUE(Open("youtube", Link("youtube", "https://www.youtube.com/watch?v=dQw4w9WgXcQ")).Success);
  EXPECT_THAT(links.Calls(), ElementsAre("open https://www.youtube.com/watch?v=dQw4w9WgXcQ"));
}

// Both the app link and the web link are tried before the failure is reported, and the message
// uses the display name, not the key.
TEST_F(MusicServiceProviderTest, NeitherLinkOpeningIsAFailureNamingTheService) {
  auto link = Link("apple_music", "https://music.apple.com/us/album/x/1?i=2");
  auto result = Open("apple_music", link);
  EXPECT_EQ(result, (PlaybackResult{false, link, "Apple Music could not be opened."}));
  EXPECT_EQ(links.Calls().size(), 2u);
}

// The message is made from the provider's own key, as there is no link to take one from.
TEST_F(MusicServiceProviderTest, MissingLinkIsReportedWithTheServiceName) {
  EXPECT_EQ(Open("youtube_music", std::nullopt),
            (PlaybackResult{false, std::nullopt, "There is no YouTube Music link to open."}));
  EXPECT_THAT(links.Calls(), IsEmpty());
}

// The check comes before the app form is built and before the launcher is called, so even a link
// with an acceptable path is not tried. The refused link is still returned in the result.
TEST_F(MusicServiceProviderTest, RefusesLinksOffTheMusicHostsWithoutOpeningAnything) {
  links.Accept("");
  for (const auto& link :
       {Link("spotify", "http://open.spotify.com/track/1"), Link("spotify", "https://me@open.spotify.com/track/1"),
        Link("spotify", "https://open.spotify.com.evil.example/track/1"), Link("spotify", "javascript:alert(1)"),
        Link("spotify", "not a link")}) {
    EXPECT_EQ(Open("spotify", link), (PlaybackResult{false, link, "This link is not a supported music link."}));
  }
  EXPECT_THAT(links.Calls(), IsEmpty());
}

// The host only has to be one of the music hosts, while the form comes from the link's key: a
// music.youtube.com address under the key youtube opens by its track id in vnd.youtube.
TEST_F(MusicServiceProviderTest, LinkOnAnotherMusicServicesHostStillOpensInTheFormOfItsKey) {
  links.Accept("vnd.youtube:");
  auto link = Link("youtube", "https://music.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ");
  EXPECT_EQ(Open("youtube", link), (PlaybackResult{true, link, std::nullopt}));
  EXPECT_THAT(links.Calls(), ElementsAre("open vnd.youtube://dQw4w9WgXcQ"));
}

// When the hook returns false the result is a failure and no link has been touched; the hook is
// told the key given to the provider.
TEST_F(MusicServiceProviderTest, OpenRunsUnderTheHookWithTheProviderKey) {
  auto refusing = std::make_shared<RefusingHook>();
  MusicServiceProvider provider("deezer", refusing, launcher_ptr);
  auto result = Await(provider.OpenAsync(std::nullopt, Link("deezer", "https://deezer.com/track/1"), {}));
  EXPECT_FALSE(result.Success);
  EXPECT_THAT(refusing->keys, ElementsAre("deezer"));
  EXPECT_THAT(links.Calls(), IsEmpty());
}

// No prefix is accepted here, so the app link would fail and the web link would follow. The cancel
// has to be noticed between the two attempts.
TEST_F(MusicServiceProviderTest, CancellationWhileTheAppLinkOpensKeepsTheWebLinkShut) {
  MusicServiceProvider provider("spotify", hook, launcher_ptr);
  platform::CancellationSource source;
  std::exception_ptr error;
  bool done = false;
  // Spawned by hand instead of through Await, because the test must step in while the operation is
  // half done. The handler writes to locals by reference, so the loop has to finish it before this
  // function ends.
  boost::asio::co_spawn(
      loop, provider.OpenAsync(std::nullopt, Link("spotify", "https://open.spotify.com/track/a"), source.Token()),
      [&](std::exception_ptr e, PlaybackResult) {
        error = e;
        done = true;
      });
  while (links.Calls().empty()) loop.run_one();
  // The loop above runs one handler at a time and stops at the first logged link, so the cancel
  // lands while the app link's answer is still pending.
  source.Cancel();
  loop.run();
  // Without this check an operation that never finished would leave error null, and rethrowing a
  // null exception_ptr is undefined.
  ASSERT_TRUE(done);
  EXPECT_THROW(std::rethrow_exception(error), platform::OperationCanceledException);
  EXPECT_THAT(links.Calls(), ElementsAre("open spotify:track:a"));
}

}  // namespace
}  // namespace cantivale::app
