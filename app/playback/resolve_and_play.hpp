// The road of one song from a card's code to the music, as both pages take
// it: the resolution asked for and polled while the backend prepares it, the
// choice of a link, the open in a music app or the in-app preview, and
// playing it again. A page keeps only its own time limit, its texts and what
// it shows; every outcome comes back as a PlaybackResult whose Link names
// the service really used.
//
//   ResolveAndPlay flow(api, coordinator, clock, {.PollInterval = 1500ms, .Limit = 45s});
//   core::ResolveResponse reply = co_await flow.ResolveAsync(code, false, token, [&] { ShowWaiting(); });
//   if (reply.Status != core::ResolveStatus::Ready || !reply.Song) co_return ShowFailed(reply);
//   std::optional<PlaybackResult> played = co_await flow.PlayAsync(*reply.Song, flow.ServiceLink(reply), token);
//   if (!played) OfferAnotherService(flow.OtherLink(reply));
//   else if (!played->Success) snackbar.Add(*played->Message, Severity::Warning);
//
// UI thread only. Errors other than the ones named pass through: ApiException
// from the backend, a cancellation when the token is cancelled.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/playback/playback_result.hpp"
#include "core/playback_link.hpp"
#include "core/resolve_response.hpp"
#include "core/song.hpp"
#include "core/value_types.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {
class IClock;
}

namespace cantivale::app {

class ApiClient;
class PlaybackCoordinator;

// The backend answered a resolution request with an empty reply: the code
// has no resolution to wait for, so the song cannot be played.
class NoResolutionError : public std::runtime_error {
 public:
  NoResolutionError() : std::runtime_error("The backend sent no resolution.") {}
};

class ResolveAndPlay {
 public:
  struct Timing {
    // A pending resolution is asked about again after this long ...
    std::chrono::milliseconds PollInterval;
    // ... until this long has passed since before the first request.
    std::chrono::milliseconds Limit;
  };

  ResolveAndPlay(std::shared_ptr<ApiClient> api, std::shared_ptr<PlaybackCoordinator> coordinator,
                 std::shared_ptr<platform::IClock> clock, Timing timing);

  // The code's resolution for the chosen service: the first request, then
  // one more every poll interval while the reply is pending and the limit
  // has not passed (tested only after a pending reply). before_poll runs
  // before each wait. Repeated requests never force. The reply may still be
  // pending at the limit, failed or of an unknown status: the caller decides.
  // Throws NoResolutionError for an empty reply.
  platform::Task<core::ResolveResponse> ResolveAsync(core::Text code, bool force, platform::CancellationToken token,
                                                     std::function<void()> before_poll = {});

  // The reply's link for the chosen service, else that service's fallback link.
  std::optional<core::PlaybackLink> ServiceLink(const core::ResolveResponse& reply) const;
  // The first ordinary link of a service the app can open; it may be the chosen service's.
  std::optional<core::PlaybackLink> OtherLink(const core::ResolveResponse& reply) const;

  // The preview when previews are chosen, else the link opened in its
  // service's app (and reported when it opened); nothing without a link.
  platform::Task<std::optional<PlaybackResult>> PlayAsync(core::Song song, std::optional<core::PlaybackLink> link,
                                                          platform::CancellationToken token);
  // The song again: the preview once more, or the current link (else
  // other_link) opened again by its provider, without a report to the
  // backend. Nothing when there is no link or no provider for it.
  platform::Task<std::optional<PlaybackResult>> PlayAgainAsync(core::Song song,
                                                               std::optional<core::PlaybackLink> other_link,
                                                               platform::CancellationToken token);

 private:
  std::shared_ptr<ApiClient> api_;
  std::shared_ptr<PlaybackCoordinator> coordinator_;
  std::shared_ptr<platform::IClock> clock_;
  Timing timing_;
};

}  // namespace cantivale::app
