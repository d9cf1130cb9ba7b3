/*
 * Turns each backend operation into an authenticated JSON request and its reply into a typed
 * result. Public methods build path and body and go through SendAuthorizedAsync, which takes a
 * token from the cache or the device-token exchange, sends through SendCoreAsync and turns error
 * statuses into ApiException. The device-token request uses SendCoreAsync directly, as it cannot
 * depend on the token it obtains. An exchange writes the cached token, its expiry and its server
 * address together, and token_lock_ makes exchanges take turns.
 */
#include "app/api/api_client.hpp"

#include "app/settings/server_url_policy.hpp"
#include "core/guid.hpp"
#include "core/link_parser.hpp"
#include "core/request_paths.hpp"
#include "platform/async/operation_canceled.hpp"

namespace cantivale::app {

namespace {

constexpr std::string_view JsonContentType = "application/json; charset=utf-8";
constexpr std::string_view TokenScheme = "Bearer ";

// Gives the permit back however the holder leaves.
class PermitGuard {
 public:
  // Takes no permit itself: create it only after WaitAsync has returned, otherwise a cancelled
  // wait would release a permit that was never obtained.
  explicit PermitGuard(platform::AsyncSemaphore& semaphore) : semaphore_(semaphore) {}
  PermitGuard(const PermitGuard&) = delete;
  PermitGuard& operator=(const PermitGuard&) = delete;
  ~PermitGuard() { semaphore_.Release(); }

 private:
  platform::AsyncSemaphore& semaphore_;
};

platform::HttpRequest JsonRequest(boost::beast::http::verb method, std::string url, std::optional<std::string> body) {
  platform::HttpRequest request;
  request.Method = method;
  request.Url = std::move(url);
  request.Headers.emplace_back("Accept", "application/json");
  // Without a body no content type is set, as is the case for the GET requests.
  if (body) {
    request.Body = std::move(body);
    request.ContentType = JsonContentType;
  }
  return request;
}

}  // namespace

ApiClient::ApiClient(std::shared_ptr<platform::HttpClient> http, std::shared_ptr<AppSettings> settings,
                     std::shared_ptr<platform::IAppInfo> app_info, std::shared_ptr<platform::IClock> clock)
    : http_(std::move(http)),
      settings_(std::move(settings)),
      app_info_(std::move(app_info)),
      clock_(std::move(clock)) {}

const ApiJsonOptions& ApiClient::JsonOptions() {
  static const ApiJsonOptions options{};
  return options;
}

platform::Task<std::optional<core::ResolveResponse>> ApiClient::ResolveLinkAsync(core::Text code,
                                                                                 core::Text service_key, bool force,
                                                                                 platform::CancellationToken token) {
  // Parsing precedes the force check, so a blank code raises the parser's error even when forced.
  core::ParsedLink parsed = core::LinkParser::Parse(code);
  if (!force && parsed.Kind != core::LinkKind::Other) {
    std::optional<core::ResolveResponse> stored;
    try {
      stored = co_await SendAsync<core::ResolveResponse>(
          Verb::get, core::RequestPaths::ResolvePath(parsed.Key, service_key), std::nullopt, token);
    } catch (const ApiException& error) {
      // A backend without stored resolutions answers 404 or 405.
      if (error.StatusCode() != 404 && error.StatusCode() != 405) throw;
    }
    // Anything short of Ready, be it a pending status, an empty reply or a 404 that left stored
    // empty, falls through to the POST below.
    if (stored && stored->Status == core::ResolveStatus::Ready) co_return stored;
  }
  co_return co_await ResolveAsync(std::move(code), std::move(service_key), force, token);
}

platform::Task<std::optional<core::ResolveResponse>> ApiClient::ResolveAsync(core::Text code, core::Text service_key,
                                                                             bool force,
                                                                             platform::CancellationToken token) {
  core::ResolveRequest request{std::move(code), std::move(service_key), force};
  co_return co_await SendAsync<core::ResolveResponse>(Verb::post, std::string(ResolvePath),
                                                      JsonOptions().Write(request), token);
}

platform::Task<core::CatalogFacets> ApiClient::GetFacetsAsync(platform::CancellationToken token) {
  return SendRequiredAsync<core::CatalogFacets>(Verb::get, std::string(FacetsPath), std::nullopt, token);
}

platform::Task<int> ApiClient::CountSongsAsync(core::SongQuery query, platform::CancellationToken token) {
  auto reply = co_await SendAsync<core::SongCountResponse>(Verb::get, std::string(CountPath) + query.ToQueryString(),
                                                           std::nullopt, token);
  co_return reply ? reply->Count : 0;
}

platform::Task<core::SongBatch> ApiClient::GetSongsAsync(core::SongQuery query, platform::CancellationToken token) {
  return SendRequiredAsync<core::SongBatch>(Verb::get, std::string(SongPagePath) + query.ToQueryString(),
                                            std::nullopt, token);
}

platform::Task<std::optional<core::PreviewResponse>> ApiClient::GetPreviewAsync(core::Guid song_id,
                                                                                platform::CancellationToken token) {
  std::string path = std::string(PreviewPathPrefix) + core::GuidText(song_id) + std::string(PreviewPathSuffix);
  try {
    // Awaited inside the try block so that a 404 is caught here and becomes an empty result; other
    // statuses are rethrown.
    co_return co_await SendAsync<core::PreviewResponse>(Verb::get, std::move(path), std::nullopt, token);
  } catch (const ApiException& error) {
    if (error.StatusCode() != 404) throw;
  }
  co_return std::nullopt;
}

platform::Task<core::AdSettingsResponse> ApiClient::GetAdSettingsAsync(platform::CancellationToken token) {
  return SendRequiredAsync<core::AdSettingsResponse>(Verb::get, std::string(AdSettingsPath), std::nullopt, token);
}

platform::Task<core::SongReportResponse> ApiClient::ReportSongAsync(core::SongReportRequest request,
                                                                    platform::CancellationToken token) {
  // The body is serialised before the task is handed back, so the task does not depend on the
  // lifetime of request.
  return SendRequiredAsync<core::SongReportResponse>(Verb::post, std::string(SongReportPath),
                                                     JsonOptions().Write(request), token);
}

platform::Task<void> ApiClient::ReportOpenedLinkAsync(core::OpenedLinkRequest request,
                                                      platform::CancellationToken token) {
  co_await SendAuthorizedAsync(Verb::post, std::string(OpenedLinkPath), JsonOptions().Write(request), token);
}

platform::Task<platform::HttpResponse> ApiClient::SendAuthorizedAsync(Verb method, std::string path,
                                                                      std::optional<std::string> body,
                                                                      platform::CancellationToken token) {
  for (int attempt = 0;; ++attempt) {
    std::string access_token = co_await GetAccessTokenAsync(token);
    // path and body are copied, not moved, because a second attempt needs them again.
    platform::HttpRequest request = JsonRequest(method, BuildUri(path), body);
    request.Headers.emplace_back("Authorization", std::string(TokenScheme) + access_token);
    platform::HttpResponse reply = co_await SendCoreAsync(std::move(request), token);
    // Only the first 401 loops. A second one reaches EnsureSuccess and becomes an ApiException
    // with the access message, so a server that refuses fresh tokens too gets this request twice
    // at most.
    if (reply.StatusCode == 401 && attempt == 0) {
      // The token may have been revoked before its expiry: fetch a new one once.
      access_token_.reset();
      continue;
    }
    EnsureSuccess(reply);
    co_return reply;
  }
}

// Returns the token only if it was obtained for the server now configured and has more than the
// margin left. With expiry at 12:10 and a margin of two minutes, it is used at 12:07 but no longer
// at 12:08, since the comparison is strict.
std::optional<std::string> ApiClient::FreshCachedToken() const {
  if (access_token_ && token_server_url_ == settings_->ServerUrl() &&
      token_expires_at_ > clock_->UtcNow() + TokenRefreshMargin) {
    return access_token_;
  }
  return std::nullopt;
}

platform::Task<std::string> ApiClient::GetAccessTokenAsync(platform::CancellationToken token) {
  // Checked before taking the lock, so requests with a fresh token need not wait for an exchange.
  if (auto cached = FreshCachedToken()) co_return *cached;
  co_await token_lock_.WaitAsync(token);
  // Lives until the exchange below has finished, so requests waiting for the permit find its
  // result in the cache.
  PermitGuard permit(token_lock_);
  // Another request may have refreshed the token while this one waited.
  if (auto cached = FreshCachedToken()) co_return *cached;
  co_return co_await ExchangeDeviceTokenAsync(token);
}

platform::Task<std::string> ApiClient::ExchangeDeviceTokenAsync(platform::CancellationToken token) {
  // Read before the first await: if the address changes while the reply is under way, the token is
  // filed under the old address and FreshCachedToken rejects it.
  std::string server_url = settings_->ServerUrl();
  core::Text credential = settings_->DeviceCredential();
  platform::HttpResponse reply = co_await PostDeviceTokenAsync(credential, token);
  // A 403 without a stored credential is not retried, as the second request would again carry
  // none.
  if (reply.StatusCode == 403 && credential) {
    // A credential that outlived its installation id (the preferences were
    // lost, secure storage was not) is refused for good: register afresh,
    // and drop the old credential only once that has worked.
    reply = co_await PostDeviceTokenAsync(std::nullopt, token);
    if (reply.StatusCode >= 200 && reply.StatusCode <= 299) settings_->SetDeviceCredential(std::nullopt);
  }
  // Handled ahead of EnsureSuccess, which would report a 403 with the general access message.
  if (reply.StatusCode == 403) throw ApiException(ApiException::DeviceRefusedMessage, 403);
  EnsureSuccess(reply);

  std::optional<DeviceTokenResponse> response = JsonOptions().Read<DeviceTokenResponse>(reply.Body);
  // The backend may have issued a new credential even in a reply that is
  // otherwise unusable; losing it would orphan this device.
  if (response && response->DeviceCredential && !response->DeviceCredential->empty()) {
    settings_->SetDeviceCredential(response->DeviceCredential);
  }
  // A reply without a token or an expiry would leave nothing usable to cache.
  if (!response || !response->Token || response->Token->empty() || !response->ExpiresAt) {
    throw ApiException(ApiException::TokenEmptyMessage);
  }
  // No await separates these three assignments, so another coroutine on the UI thread cannot see a
  // token paired with the wrong address or expiry.
  access_token_ = response->Token;
  token_server_url_ = std::move(server_url);
  token_expires_at_ = response->ExpiresAt->UtcTime();
  co_return *access_token_;
}

platform::Task<platform::HttpResponse> ApiClient::PostDeviceTokenAsync(core::Text credential,
                                                                       platform::CancellationToken token) {
  std::string url = BuildUri(DeviceTokenPath);
  // An absent credential makes this a fresh registration of the same installation id.
  DeviceTokenRequest body{settings_->InstallationId(), std::string(DevicePlatform), app_info_->VersionString(),
                          settings_->ClientKey(), std::move(credential)};
  co_return co_await SendCoreAsync(JsonRequest(Verb::post, std::move(url), JsonOptions().Write(body)), token);
}

std::string ApiClient::BuildUri(std::string_view path) const {
  const std::string& server_url = settings_->ServerUrl();
  // The address is read from the settings and checked for each request; a refused one throws
  // before a token or credential is sent to it. No separator is added below, so path has to start
  // with a slash, as the path constants do.
  if (!ServerUrlPolicy::IsAllowed(server_url)) throw ApiException(ApiException::AccessMessage);
  return server_url + std::string(path);
}

platform::Task<platform::HttpResponse> ApiClient::SendCoreAsync(platform::HttpRequest request,
                                                                platform::CancellationToken token) {
  try {
    co_return co_await http_->SendAsync(std::move(request), token);
  } catch (const platform::HttpRequestException&) {
    // No status is attached, so callers that tolerate a 404 rethrow this one; the original
    // exception travels along as the cause.
    throw ApiException(ApiException::TransportMessage, std::nullopt, std::current_exception());
  } catch (const platform::OperationCanceledException&) {
    // A cancellation that the caller's token did not request is reported as a time-out, so pages
    // can tell it from one they asked for.
    if (token.IsCancellationRequested()) throw;
    throw ApiException(ApiException::TimeoutMessage, std::nullopt, std::current_exception());
  }
}

void ApiClient::EnsureSuccess(const platform::HttpResponse& reply) {
  int status = reply.StatusCode;
  if (status >= 200 && status <= 299) return;
  // Statuses not listed share the server error message, for example 500 but also 302 or 409. The
  // status itself goes into the exception, where ResolveLinkAsync and GetPreviewAsync look for
  // 404.
  std::string_view message = status == 400                    ? ApiException::BadRequestMessage
                             : status == 401 || status == 403 ? ApiException::AccessMessage
                             : status == 404                  ? ApiException::NotFoundMessage
                             : status == 429                  ? ApiException::RateLimitMessage
                                                              : ApiException::ServerErrorMessage;
  throw ApiException(message, status);
}

}  // namespace cantivale::app
