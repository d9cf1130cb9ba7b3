// Opens songs on one catalogued music service: checks that a link is a web
// link on one of the music services' hosts, turns it into the service app's
// link where the app has one, and opens the app link first and the web link
// second.
//
//   MusicServiceProvider spotify("spotify", hook, launcher);
//   PlaybackResult result = co_await spotify.OpenAsync(song, link, token);
//   // link.Url "https://open.spotify.com/track/abc" opens "spotify:track:abc",
//   // or the web page when the app is missing.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/music/external_playback_hook.hpp"
#include "app/music/music_app_launcher.hpp"
#include "app/playback/music_service_provider_interface.hpp"
#include "core/value_types.hpp"

namespace cantivale::app {

class MusicServiceProvider final : public IMusicServiceProvider {
 public:
  MusicServiceProvider(std::string key, std::shared_ptr<IExternalPlaybackHook> hook,
                       std::shared_ptr<MusicAppLauncher> launcher);

  const std::string& Key() const override { return key_; }
  // The song is not used. Cancellation ends the open before a link is opened.
  platform::Task<PlaybackResult> OpenAsync(std::optional<core::Song> song, std::optional<core::PlaybackLink> link,
                                           platform::CancellationToken cancellation) override;

  // The web hosts of the five services' song pages, in lower case.
  static const std::set<std::string, std::less<>>& SupportedHosts();
  // An absolute https URI without user information on one of SupportedHosts
  // (compared ignoring case).
  static bool IsSupportedUrl(const core::Text& text);
  // The app's own link for a web link, in the form of the link's service;
  // nothing when the link is not a supported URL or the service has no app
  // form for it.
  static core::Text ToAppDeepLink(const core::PlaybackLink& link);

  // Opens the app link, else the web link; false when neither opened or the
  // link is not a supported URL.
  platform::Task<bool> OpenLinkAsync(core::PlaybackLink link, platform::CancellationToken cancellation = {});
  platform::Task<bool> OpenOnMainThreadAsync(std::string text);

 private:
  std::string key_;
  std::shared_ptr<IExternalPlaybackHook> hook_;
  std::shared_ptr<MusicAppLauncher> launcher_;
};

}  // namespace cantivale::app
