// The one place through which the pages play a song: it knows the music
// service providers by key, tells which service the user chose, opens a song's
// link in that service's app and reports the open to the backend, plays the
// in-app preview, stops playback and reports the current song. Every outcome
// a page shows is a PlaybackResult rather than an error.
//
//   PlaybackResult result;
//   if (coordinator.IsPreview()) {
//     result = co_await coordinator.PlayPreviewAsync(song, token);
//   } else {
//     result = co_await coordinator.OpenAsync(song, link, token);
//   }
//   if (!result.Success) snackbar.Add(*result.Message);
//
// One instance per web-view scope, used from the UI thread. A cancelled call
// changes nothing once its token is cancelled.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/api/api_client.hpp"
#include "app/playback/music_service_provider_interface.hpp"
#include "app/playback/playback_result.hpp"
#include "app/playback/preview_player_interface.hpp"
#include "app/settings/app_settings.hpp"
#include "core/playback_link.hpp"
#include "core/song.hpp"
#include "core/song_report.hpp"

namespace cantivale::app {

class PlaybackCoordinator {
 public:
  static constexpr std::string_view PreviewKey = "preview";
  // The service used when the stored choice is missing or no longer offered.
  static constexpr std::string_view DefaultServiceKey = "youtube_music";
  static constexpr std::string_view NoPreviewMessage = "No preview is available for this song.";
  static constexpr std::string_view CannotPlayMessage = "The preview cannot be played.";

  // Throws ArgumentException when two providers serve one key.
  PlaybackCoordinator(const std::vector<std::shared_ptr<IMusicServiceProvider>>& providers,
                      std::shared_ptr<AppSettings> settings, std::shared_ptr<ApiClient> api,
                      std::shared_ptr<IPreviewPlayer> preview);

  std::shared_ptr<IMusicServiceProvider> GetProvider(const core::Text& key) const;
  // The stored choice when a provider serves it or it is the preview, else
  // the default service; the stored choice is never rewritten.
  std::string SelectedServiceKey() const;
  bool IsPreview() const;

  // Opens the link with its service's provider and reports a successful open
  // of a non-fallback link. Throws InvalidOperationException when no provider
  // serves the link's service; a backend error of the report is ignored.
  platform::Task<PlaybackResult> OpenAsync(core::Song song, core::PlaybackLink link,
                                           platform::CancellationToken cancellation);
  // Plays the song's preview when the backend has one on an allowed media
  // host; successful only once its sound really plays.
  platform::Task<PlaybackResult> PlayPreviewAsync(core::Song song, platform::CancellationToken cancellation);
  // Stops the preview and forgets the current song and link; an opened app keeps playing.
  void Stop();
  // Reports the current song as the one the code played; nothing is sent
  // without a current song and link, or for a fallback link.
  platform::Task<std::optional<core::SongReportResponse>> ReportAsync(std::string code,
                                                                      platform::CancellationToken cancellation);

  // The sound of a preview that played broke off by itself (its page went away).
  platform::EventSource<>& PreviewInterrupted() { return preview_->Interrupted(); }

  const std::optional<core::PlaybackLink>& CurrentLink() const { return current_link_; }
  void SetCurrentLink(std::optional<core::PlaybackLink> link) { current_link_ = std::move(link); }
  const std::optional<core::Song>& CurrentSong() const { return current_song_; }
  void SetCurrentSong(std::optional<core::Song> song) { current_song_ = std::move(song); }

 private:
  platform::Task<void> ReportOpenedLinkAsync(const core::Song& song, const core::PlaybackLink& link,
                                             platform::CancellationToken cancellation);

  std::map<std::string, std::shared_ptr<IMusicServiceProvider>, std::less<>> providers_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<ApiClient> api_;
  std::shared_ptr<IPreviewPlayer> preview_;
  std::optional<core::PlaybackLink> current_link_;
  std::optional<core::Song> current_song_;
};

}  // namespace cantivale::app
