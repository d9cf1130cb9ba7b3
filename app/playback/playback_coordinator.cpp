/*
 * Sends a song either to the provider found by the link's service key or to the in-app preview
 * player, and keeps the current song and link for a later report. OpenAsync stores both once the
 * provider has answered, while PlayPreviewAsync stores the song at once and clears the link, so a
 * preview alone leaves nothing to report. Stop clears both.
 */
#include "app/playback/playback_coordinator.hpp"

#include <utility>

#include "core/errors.hpp"
#include "core/media_url_policy.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::app {

// emplace leaves an existing entry alone and says so in its second value, so a repeated key throws
// instead of silently dropping a provider.
PlaybackCoordinator::PlaybackCoordinator(const std::vector<std::shared_ptr<IMusicServiceProvider>>& providers,
                                         std::shared_ptr<AppSettings> settings, std::shared_ptr<ApiClient> api,
                                         std::shared_ptr<IPreviewPlayer> preview)
    : settings_(std::move(settings)), api_(std::move(api)), preview_(std::move(preview)) {
  for (const auto& provider : providers) {
    if (!providers_.emplace(provider->Key(), provider).second) {
      throw core::ArgumentException("Two music service providers serve the key '" + provider->Key() + "'.",
                                    "providers");
    }
  }
}

std::shared_ptr<IMusicServiceProvider> PlaybackCoordinator::GetProvider(const core::Text& key) const {
  if (!key) return nullptr;
  auto provider = providers_.find(*key);
  return provider != providers_.end() ? provider->second : nullptr;
}

// The preview has no provider, hence its own test. A stored key that is neither the preview nor
// served by a provider gives youtube_music.
std::string PlaybackCoordinator::SelectedServiceKey() const {
  auto stored = settings_->SelectedServiceKey();
  if (stored && (GetProvider(stored) || *stored == PreviewKey)) return *stored;
  return std::string(DefaultServiceKey);
}

bool PlaybackCoordinator::IsPreview() const { return SelectedServiceKey() == PreviewKey; }

platform::Task<PlaybackResult> PlaybackCoordinator::OpenAsync(core::Song song, core::PlaybackLink link,
                                                              platform::CancellationToken cancellation) {
  auto provider = GetProvider(link.ServiceKey);
  if (!provider) {
    throw core::InvalidOperationException("No music service provider for '" + link.ServiceKey.value_or("") + "'.");
  }
  // Song and link are passed as copies, because both are still needed after the await.
  auto result = co_await provider->OpenAsync(song, link, cancellation);
  // Checked before the fields are set, so a cancelled open leaves the previous song and link in
  // place.
  cancellation.ThrowIfCancellationRequested();
  current_song_ = song;
  current_link_ = link;
  // Song and link are already stored at this point even if the open failed; only the report to the
  // backend depends on success.
  if (result.Success && !link.IsFallback) co_await ReportOpenedLinkAsync(song, link, cancellation);
  co_return result;
}

// The report is a side note: a backend failure must not turn a successful
// open into an error, but a cancellation still ends the open.
platform::Task<void> PlaybackCoordinator::ReportOpenedLinkAsync(const core::Song& song,
                                                                const core::PlaybackLink& link,
                                                                platform::CancellationToken cancellation) {
  // A named request: a braced temporary inside the co_await is destroyed twice by GCC 12.
  core::OpenedLinkRequest request{song.Id, link.ServiceKey, link.Url};
  try {
    co_await api_->ReportOpenedLinkAsync(std::move(request), cancellation);
  } catch (const ApiException&) {
  }
}

platform::Task<PlaybackResult> PlaybackCoordinator::PlayPreviewAsync(core::Song song,
                                                                     platform::CancellationToken cancellation) {
  current_song_ = song;
  current_link_.reset();
  // The old preview falls silent before the request goes out, not when the new sound arrives.
  preview_->Stop();
  std::optional<core::PreviewResponse> preview;
  try {
    preview = co_await api_->GetPreviewAsync(song.Id, cancellation);
  } catch (const ApiException& error) {
    co_return PlaybackResult{false, std::nullopt, error.what()};
  }
  cancellation.ThrowIfCancellationRequested();
  // No preview and a URL the policy refuses end in the same message. The dereference of the URL
  // below relies on this check.
  if (!preview || !core::MediaUrlPolicy::IsAllowedMediaUrl(preview->Url)) {
    co_return PlaybackResult{false, std::nullopt, std::string(NoPreviewMessage)};
  }
  try {
    co_await preview_->PlayAsync(*preview->Url, cancellation);
  } catch (const platform::OperationCanceledException&) {
    // Passed on so that a cancellation reaches the caller instead of becoming CannotPlayMessage.
    throw;
  } catch (const std::exception&) {
    co_return PlaybackResult{false, std::nullopt, std::string(CannotPlayMessage)};
  }
  co_return PlaybackResult{true, std::nullopt, std::nullopt};
}

void PlaybackCoordinator::Stop() {
  preview_->Stop();
  current_link_.reset();
  current_song_.reset();
}

platform::Task<std::optional<core::SongReportResponse>> PlaybackCoordinator::ReportAsync(
    std::string code, platform::CancellationToken cancellation) {
  // After Stop or a preview there is no link, so the answer is empty and no request is sent.
  if (!current_song_ || !current_link_ || current_link_->IsFallback) co_return std::nullopt;
  // The request holds its own values, so a song change during the await does not alter it. Backend
  // errors are not caught here and reach the caller.
  core::SongReportRequest request{code, current_song_->Id, current_link_->ServiceKey, current_link_->Url};
  co_return co_await api_->ReportSongAsync(std::move(request), cancellation);
}

}  // namespace cantivale::app
