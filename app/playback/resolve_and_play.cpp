/*
 * Takes a song's code through steps that the caller runs in turn: wait for the backend's
 * resolution, choose a link from the reply, and hand song and link on for playback. Nothing about
 * a song is kept here between calls, so reply and link travel through the caller. The selected
 * service, the preview choice and the current link live in the coordinator and are read when a
 * method needs them, so a change between two steps can affect the later one.
 */
#include "app/playback/resolve_and_play.hpp"

#include <utility>

#include "app/api/api_client.hpp"
#include "app/playback/playback_coordinator.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

namespace {

bool IsPending(const core::ResolveResponse& reply) { return reply.Status == core::ResolveStatus::Pending; }

core::ResolveResponse Required(std::optional<core::ResolveResponse> reply) {
  if (!reply) throw NoResolutionError();
  return std::move(*reply);
}

}  // namespace

ResolveAndPlay::ResolveAndPlay(std::shared_ptr<ApiClient> api, std::shared_ptr<PlaybackCoordinator> coordinator,
                               std::shared_ptr<platform::IClock> clock, Timing timing)
    : api_(std::move(api)), coordinator_(std::move(coordinator)), clock_(std::move(clock)), timing_(timing) {}

platform::Task<core::ResolveResponse> ResolveAndPlay::ResolveAsync(core::Text code, bool force,
                                                                   platform::CancellationToken token,
                                                                   std::function<void()> before_poll) {
  // Taken before the first request, so a slow first reply uses up the limit too. With a Limit of
  // 45 s and a PollInterval of 1.5 s, a reply still pending at 44 s gets one more wait and
  // request, ending past 45 s.
  const auto started = clock_->Now();
  // Read once, so that every poll asks for the same service even if the selection changes during a
  // wait.
  const std::string key = coordinator_->SelectedServiceKey();
  core::ResolveResponse reply = Required(co_await api_->ResolveLinkAsync(code, key, force, token));
  // A request may complete although the token was cancelled meanwhile; the check after each await
  // keeps such a reply from being used.
  token.ThrowIfCancellationRequested();
  while (IsPending(reply) && clock_->Now() - started < timing_.Limit) {
    if (before_poll) before_poll();
    co_await clock_->DelayAsync(timing_.PollInterval, token);
    token.ThrowIfCancellationRequested();
    reply = Required(co_await api_->ResolveAsync(code, key, false, token));
    token.ThrowIfCancellationRequested();
  }
  co_return reply;
}

std::optional<core::PlaybackLink> ResolveAndPlay::ServiceLink(const core::ResolveResponse& reply) const {
  // The reply's own link wins without a look at its service key; only the search below compares
  // keys.
  if (reply.Link) return reply.Link;
  if (!reply.Links) return std::nullopt;
  const std::string key = coordinator_->SelectedServiceKey();
  for (const core::PlaybackLink& link : *reply.Links) {
    if (link.IsFallback && link.ServiceKey == key) return link;
  }
  return std::nullopt;
}

std::optional<core::PlaybackLink> ResolveAndPlay::OtherLink(const core::ResolveResponse& reply) const {
  if (!reply.Links) return std::nullopt;
  for (const core::PlaybackLink& link : *reply.Links) {
    if (!link.IsFallback && coordinator_->GetProvider(link.ServiceKey)) return link;
  }
  return std::nullopt;
}

platform::Task<std::optional<PlaybackResult>> ResolveAndPlay::PlayAsync(core::Song song,
                                                                        std::optional<core::PlaybackLink> link,
                                                                        platform::CancellationToken token) {
  token.ThrowIfCancellationRequested();
  PlaybackResult result;
  // Tested before the link, so a song without one can still play as a preview.
  if (coordinator_->IsPreview()) {
    result = co_await coordinator_->PlayPreviewAsync(std::move(song), token);
  } else if (link) {
    result = co_await coordinator_->OpenAsync(std::move(song), std::move(*link), token);
  } else {
    co_return std::nullopt;
  }
  co_return result;
}

platform::Task<std::optional<PlaybackResult>> ResolveAndPlay::PlayAgainAsync(
    core::Song song, std::optional<core::PlaybackLink> other_link, platform::CancellationToken token) {
  if (coordinator_->IsPreview()) {
    PlaybackResult result = co_await coordinator_->PlayPreviewAsync(std::move(song), token);
    co_return result;
  }
  std::optional<core::PlaybackLink> link = coordinator_->CurrentLink() ? coordinator_->CurrentLink() : other_link;
  // A null provider covers both no link and no provider for its service, so past the next check
  // link holds a value.
  std::shared_ptr<IMusicServiceProvider> provider = link ? coordinator_->GetProvider(link->ServiceKey) : nullptr;
  if (!provider) co_return std::nullopt;
  PlaybackResult result = co_await provider->OpenAsync(std::move(song), std::move(*link), token);
  co_return result;
}

}  // namespace cantivale::app
