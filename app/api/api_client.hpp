// The app's only way to the backend: JSON over HTTPS (plain HTTP to this
// machine only), every request authenticated with a short-lived device token
// that the client obtains, caches and refreshes itself. Every failure becomes
// an ApiException whose message the pages show unchanged; a cancellation the
// caller asked for stays an OperationCanceledException, and a reply that is
// not valid JSON raises the JSON reader's error.
//
//   auto reply = co_await api->ResolveLinkAsync(code, "spotify", false, token);
//   if (reply && reply->Status == ResolveStatus::Pending) { ... poll ResolveAsync ... }
//
// Use from the UI thread; continuations resume on the caller's executor.
// Several operations may run at once: their token refreshes take turns, and
// the later ones reuse the token the first obtained.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/http/verb.hpp>

#include "app/api/api_exception.hpp"
#include "app/api/api_json_options.hpp"
#include "app/api/device_token_records.hpp"
#include "app/settings/app_settings.hpp"
#include "core/ad_settings_response.hpp"
#include "core/catalog_facets.hpp"
#include "core/opened_link_request.hpp"
#include "core/preview_response.hpp"
#include "core/resolve_request.hpp"
#include "core/resolve_response.hpp"
#include "core/song_batch.hpp"
#include "core/song_count_response.hpp"
#include "core/song_query.hpp"
#include "core/song_report.hpp"
#include "platform/async/async_semaphore.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task.hpp"
#include "platform/native/app_info.hpp"
#include "platform/native/http_client.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::app {

class ApiClient {
 public:
  static constexpr std::string_view DeviceTokenPath = "/api/v1/device-token";
  static constexpr std::string_view ResolvePath = "/api/v1/resolve";
  static constexpr std::string_view FacetsPath = "/api/v1/catalog/facets";
  static constexpr std::string_view CountPath = "/api/v1/songs/count?";
  static constexpr std::string_view SongPagePath = "/api/v1/songs?";
  static constexpr std::string_view PreviewPathPrefix = "/api/v1/songs/";
  static constexpr std::string_view PreviewPathSuffix = "/preview";
  static constexpr std::string_view AdSettingsPath = "/api/v1/ad-settings";
  static constexpr std::string_view SongReportPath = "/api/v1/reports/song";
  static constexpr std::string_view OpenedLinkPath = "/api/v1/reports/opened-link";
  // Sent as the device-token request's platform.
  static constexpr std::string_view DevicePlatform = "ios";
  // A cached token is used only while it has more than this left.
  static constexpr std::chrono::minutes TokenRefreshMargin{2};

  // The clock tells whether a cached token is still fresh.
  ApiClient(std::shared_ptr<platform::HttpClient> http, std::shared_ptr<AppSettings> settings,
            std::shared_ptr<platform::IAppInfo> app_info, std::shared_ptr<platform::IClock> clock);

  // The JSON settings of every body, created once.
  static const ApiJsonOptions& JsonOptions();

  // The stored resolution when it is ready (not asked for when forced or for
  // a link of kind Other), else a resolve request with the code as given.
  // Throws the link parser's argument error for an absent or blank code.
  platform::Task<std::optional<core::ResolveResponse>> ResolveLinkAsync(core::Text code, core::Text service_key,
                                                                        bool force,
                                                                        platform::CancellationToken token);
  // Nothing when the reply is empty.
  platform::Task<std::optional<core::ResolveResponse>> ResolveAsync(core::Text code, core::Text service_key,
                                                                    bool force, platform::CancellationToken token);
  platform::Task<core::CatalogFacets> GetFacetsAsync(platform::CancellationToken token);
  // 0 when the reply is empty.
  platform::Task<int> CountSongsAsync(core::SongQuery query, platform::CancellationToken token);
  platform::Task<core::SongBatch> GetSongsAsync(core::SongQuery query, platform::CancellationToken token);
  // Nothing when the reply is empty or the song has no preview (404).
  platform::Task<std::optional<core::PreviewResponse>> GetPreviewAsync(core::Guid song_id,
                                                                       platform::CancellationToken token);
  platform::Task<core::AdSettingsResponse> GetAdSettingsAsync(platform::CancellationToken token);
  platform::Task<core::SongReportResponse> ReportSongAsync(core::SongReportRequest request,
                                                           platform::CancellationToken token);
  platform::Task<void> ReportOpenedLinkAsync(core::OpenedLinkRequest request, platform::CancellationToken token);

 private:
  using Verb = boost::beast::http::verb;

  // An authenticated request whose reply is read as T; nothing for 202, 204
  // or the JSON null.
  template <class T>
  platform::Task<std::optional<T>> SendAsync(Verb method, std::string path, std::optional<std::string> body,
                                             platform::CancellationToken token) {
    platform::HttpResponse reply = co_await SendAuthorizedAsync(method, std::move(path), std::move(body), token);
    if (reply.StatusCode == 202 || reply.StatusCode == 204) co_return std::nullopt;
    co_return JsonOptions().Read<T>(reply.Body);
  }

  // Like SendAsync, but an empty reply raises the empty-reply message.
  template <class T>
  platform::Task<T> SendRequiredAsync(Verb method, std::string path, std::optional<std::string> body,
                                      platform::CancellationToken token) {
    std::optional<T> reply = co_await SendAsync<T>(method, std::move(path), std::move(body), token);
    if (!reply) throw ApiException(ApiException::EmptyReplyMessage);
    co_return std::move(*reply);
  }

  // Sends with the device token, once more with a new token after a 401,
  // and checks the final status.
  platform::Task<platform::HttpResponse> SendAuthorizedAsync(Verb method, std::string path,
                                                             std::optional<std::string> body,
                                                             platform::CancellationToken token);
  platform::Task<std::string> GetAccessTokenAsync(platform::CancellationToken token);
  platform::Task<std::string> ExchangeDeviceTokenAsync(platform::CancellationToken token);
  // Sends the device-token request with the given credential, unauthenticated.
  platform::Task<platform::HttpResponse> PostDeviceTokenAsync(core::Text credential,
                                                              platform::CancellationToken token);
  std::optional<std::string> FreshCachedToken() const;
  std::string BuildUri(std::string_view path) const;
  platform::Task<platform::HttpResponse> SendCoreAsync(platform::HttpRequest request,
                                                       platform::CancellationToken token);
  // The whole reply is already read, so there is nothing left to drain.
  static void EnsureSuccess(const platform::HttpResponse& reply);

  std::shared_ptr<platform::HttpClient> http_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<platform::IAppInfo> app_info_;
  std::shared_ptr<platform::IClock> clock_;
  platform::AsyncSemaphore token_lock_;
  std::optional<std::string> access_token_;
  std::string token_server_url_;
  std::chrono::system_clock::time_point token_expires_at_;
};

}  // namespace cantivale::app
