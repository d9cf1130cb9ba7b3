// The app's one HTTP client: sends a request over HTTP or HTTPS and reads the
// whole reply. Every request has a time-out (20 seconds unless told
// otherwise), measured on the app's clock; when it passes, the request ends
// with HttpTimeoutException, which the caller can tell apart from its own
// cancellation. Redirects are not followed: a 3xx reply is handed back like
// any other.
//
//   HttpClient http(Services().GetRequiredService<IClock>());
//   HttpResponse reply = co_await http.SendAsync(
//       {.Method = boost::beast::http::verb::get, .Url = "https://example.org/api/v1/x"}, token);
//
// HTTPS verifies the server's certificate against the system's trust store
// (or only the certificates given in the options) and its host name (SNI is
// sent for names). Continuations resume on the caller's executor.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/ssl/context.hpp>
#include <boost/beast/http/verb.hpp>

#include "platform/async/cancellation.hpp"
#include "platform/async/operation_canceled.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/time/clock.hpp"

namespace cantivale::platform {

struct HttpRequest {
  boost::beast::http::verb Method = boost::beast::http::verb::get;
  // An absolute http or https address.
  std::string Url;
  std::vector<std::pair<std::string, std::string>> Headers;
  // Sent with ContentType when present.
  std::optional<std::string> Body;
  std::string ContentType;
};

struct HttpResponse {
  int StatusCode = 0;
  std::string Body;
};

// The request was not sent or no reply was read: a bad address, name
// resolution, connection, TLS or protocol failure.
class HttpRequestException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The request took longer than the client's time-out. It is a cancellation
// the caller did not ask for.
class HttpTimeoutException : public OperationCanceledException {
 public:
  HttpTimeoutException() : OperationCanceledException("The request was canceled because it timed out.") {}
};

struct HttpClientOptions {
  // From the start of a request to the end of its reply.
  std::chrono::milliseconds Timeout{std::chrono::seconds(20)};
  // PEM certificates that are the only ones trusted for HTTPS, in place of the
  // system's store; empty for the system's store. Tests trust a certificate
  // authority of their own this way.
  std::string TrustedCertificates;
};

class HttpClient {
 public:
  // Throws HttpRequestException when the trusted certificates cannot be read.
  explicit HttpClient(std::shared_ptr<IClock> clock, HttpClientOptions options = {});

  // The reply, whatever its status. Throws OperationCanceledException when the
  // token is cancelled, HttpTimeoutException when the time-out passes first,
  // HttpRequestException for every other failure.
  Task<HttpResponse> SendAsync(HttpRequest request, CancellationToken token);

 private:
  std::shared_ptr<IClock> clock_;
  std::chrono::milliseconds timeout_;
  boost::asio::ssl::context tls_;
};

}  // namespace cantivale::platform
