#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/json/serialize.hpp>
#include <boost/url/parse.hpp>

#include "host/browser_audio.hpp"
#include "host/browser_haptics.hpp"
#include "host/browser_link_launcher.hpp"
#include "platform/testing/fake_script_runtime.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::host {
namespace {

using Failure = platform::FakeScriptRuntime::Failure;

boost::urls::url Url(std::string_view text) { return boost::urls::url(*boost::urls::parse_uri(text)); }

// Each script call as "function [arguments]".
std::vector<std::string> Calls(const platform::FakeScriptRuntime& scripts) {
  std::vector<std::string> calls;
  for (const auto& call : scripts.Calls())
    calls.push_back(call.Identifier + " " + boost::json::serialize(call.Arguments));
  return calls;
}

class BrowserDevicesTest : public testing::Test {
 protected:
  boost::asio::io_context loop;
  std::shared_ptr<platform::FakeScriptRuntime> scripts = std::make_shared<platform::FakeScriptRuntime>();
};

TEST_F(BrowserDevicesTest, WebLinksAndInstalledAppsCanOpenOtherSchemesCannot) {
  BrowserLinkLauncher launcher(scripts, platform::InstalledApps{{"spotify"}});
  struct Case {
    const char* uri;
    bool can_open;
  };
  for (const Case& c : std::vector<Case>{{"https://open.spotify.com/track/1", true},
                                         {"http://example.com/", true},
                                         {"spotify:", true},
                                         {"Spotify:track:1", true},
                                         {"deezer://", false},
                                         {"javascript:alert(1)", false}}) {
    EXPECT_EQ(platform::RunTask(loop, launcher.CanOpenAsync(Url(c.uri))), c.can_open) << c.uri;
  }
  EXPECT_TRUE(scripts->Calls().empty()) << "the page is never asked";
}

TEST_F(BrowserDevicesTest, OnlyWebLinksReachThePageAndAFailedOpenIsFalse) {
  BrowserLinkLauncher launcher(scripts, {});
  for (const char* uri : {"javascript:alert(1)", "spotify:track:1", "file:///etc/passwd", "data:text/html,x"}) {
    EXPECT_FALSE(platform::RunTask(loop, launcher.OpenAsync(Url(uri)))) << uri;
  }
  EXPECT_TRUE(scripts->Calls().empty());

  EXPECT_TRUE(platform::RunTask(loop, launcher.OpenAsync(Url("https://music.apple.com/us/song/1"))));
  EXPECT_EQ(Calls(*scripts), std::vector<std::string>{R"(cantivale.openLink ["https://music.apple.com/us/song/1"])"});
  for (Failure failure : {Failure::ScriptError, Failure::NotReady, Failure::Canceled}) {
    scripts->FailWith(failure);
    EXPECT_FALSE(platform::RunTask(loop, launcher.OpenAsync(Url("https://open.spotify.com/track/1"))));
  }
}

TEST_F(BrowserDevicesTest, PlayersDriveThePageByIdAndStopAfterRelease) {
  BrowserAudio audio(scripts, loop.get_executor());
  auto first = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/a.mp3");
  auto second = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/b.mp3");
  first->Play();
  first->Pause();
  first->Release();
  first->Play();
  second->Play();
  platform::RunPending(loop);
  EXPECT_EQ(Calls(*scripts), (std::vector<std::string>{
                                 R"(cantivale.audio.play [1,"https://cdns-preview-1.dzcdn.net/a.mp3"])",
                                 "cantivale.audio.pause [1]",
                                 "cantivale.audio.release [1]",
                                 R"(cantivale.audio.play [2,"https://cdns-preview-1.dzcdn.net/b.mp3"])",
                             }));
}

TEST_F(BrowserDevicesTest, OnlyHttpsAudioMakesAPlayer) {
  BrowserAudio audio(scripts, loop.get_executor());
  for (const char* url : {"http://cdns-preview-1.dzcdn.net/a.mp3", "javascript:alert(1)", "stream.mp3", ""}) {
    EXPECT_THROW(audio.CreatePlayer(url), std::invalid_argument) << url;
  }
}

// What a player says about its sound: started when the page's play call
// succeeds, stopped when it fails or when the page that played it went
// away, and nothing once it was paused or released on purpose.
TEST_F(BrowserDevicesTest, PlayersSayWhetherTheirSoundPlays) {
  struct Case {
    const char* name;
    Failure page;
    bool pause_first;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases{
      {"page plays it, then goes away", Failure::None, false, {"started", "stopped"}},
      {"audio cannot load", Failure::ScriptError, false, {"stopped"}},
      {"no page to play it", Failure::NotReady, false, {"stopped"}},
      {"paused before the page went away", Failure::None, true, {"started"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BrowserAudio audio(scripts, loop.get_executor());
    scripts->FailWith(c.page);
    auto player = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/a.mp3");
    std::vector<std::string> heard;
    player->Started().Subscribe([&] { heard.push_back("started"); });
    player->Stopped().Subscribe([&] { heard.push_back("stopped"); });
    player->Play();
    platform::RunPending(loop);
    if (c.pause_first) player->Pause();
    audio.PageChanged();
    audio.PageChanged();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(BrowserDevicesTest, AReleasedPlayerHearsNothingOfItsLateAnswer) {
  BrowserAudio audio(scripts, loop.get_executor());
  auto player = audio.CreatePlayer("https://cdns-preview-1.dzcdn.net/a.mp3");
  int events = 0;
  player->Started().Subscribe([&] { ++events; });
  player->Stopped().Subscribe([&] { ++events; });
  player->Play();
  player->Release();
  platform::RunPending(loop);
  audio.PageChanged();
  EXPECT_EQ(events, 0);
}

TEST_F(BrowserDevicesTest, EachHapticKindVibratesWithItsOwnDuration) {
  BrowserHaptics haptics(scripts, loop.get_executor());
  haptics.Perform(platform::HapticFeedbackType::Click);
  haptics.Perform(platform::HapticFeedbackType::LongPress);
  scripts->FailWith(Failure::ScriptError);
  haptics.Perform(platform::HapticFeedbackType::Click);
  EXPECT_NO_THROW(platform::RunPending(loop));
  EXPECT_EQ(Calls(*scripts),
            (std::vector<std::string>{"cantivale.vibrate [12]", "cantivale.vibrate [40]", "cantivale.vibrate [12]"}));
}

}  // namespace
}  // namespace cantivale::host
