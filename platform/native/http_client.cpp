/*
 * Sends one HTTP/1.1 request per connection, plain or over TLS, and races it against a time-out.
 * SendAsync parses the address, builds the message and starts a delay beside the exchange, which
 * resolves the host, connects, shakes hands for https, writes and reads. Each network step waits
 * with the same linked token, so the caller or the time-out can end whichever step is running. A
 * failure is then sorted by which source was cancelled.
 */
#include "platform/native/http_client.hpp"

#include <exception>
#include <memory>

#include <openssl/ssl.h>
#include <boost/asio/buffer.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/deferred.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/url/parse.hpp>

#include "platform/async/asio_cancellation.hpp"
#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::deferred;

// Where a request goes, taken from its absolute address.
struct Endpoint {
  bool Secure = false;
  std::string Host;         // for name resolution and certificate checks, no brackets
  bool HostIsName = false;  // a DNS name, not an IP literal: SNI is sent
  std::string Port;
  std::string HostHeader;  // host and port as written in the address
  std::string Target;      // path and query
};

Endpoint ParseEndpoint(const std::string& url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  if (!parsed) throw HttpRequestException("The request address is not an absolute address.");
  Endpoint endpoint;
  if (parsed->scheme_id() == boost::urls::scheme::https) {
    endpoint.Secure = true;
  } else if (parsed->scheme_id() != boost::urls::scheme::http) {
    throw HttpRequestException("The request address must use http or https.");
  }
  if (!parsed->has_authority() || parsed->encoded_host().empty()) {
    throw HttpRequestException("The request address has no host.");
  }
  endpoint.Host = parsed->host_address();
  endpoint.HostIsName = parsed->host_type() == boost::urls::host_type::name;
  endpoint.Port = parsed->has_port() ? std::string(parsed->port()) : endpoint.Secure ? "443" : "80";
  endpoint.HostHeader = parsed->encoded_host_and_port();
  endpoint.Target = parsed->encoded_target();
  if (endpoint.Target.empty()) endpoint.Target = "/";
  return endpoint;
}

http::request<http::string_body> BuildMessage(const HttpRequest& request, const Endpoint& endpoint) {
  http::request<http::string_body> message{request.Method, endpoint.Target, 11};
  message.set(http::field::host, endpoint.HostHeader);
  message.set(http::field::connection, "close");
  // Setting replaces a field of the same name, so a caller's header overrides the two above, and
  // of duplicates the last one wins. With a body, ContentType in turn overrides a Content-Type
  // among the headers.
  for (const auto& [name, value] : request.Headers) message.set(name, value);
  if (request.Body) {
    message.set(http::field::content_type, request.ContentType);
    message.body() = *request.Body;
  }
  // Derives Content-Length from the body, so it has to follow the body's assignment.
  message.prepare_payload();
  return message;
}

// Writes the request and reads the whole reply over a connected stream.
template <class Stream>
Task<HttpResponse> ExchangeAsync(Stream& stream, http::request<http::string_body> message, CancellationToken token) {
  // The lowest layer is the TCP stream with or without TLS, so one abort serves both kinds of
  // stream.
  auto abort = [&stream] { beast::get_lowest_layer(stream).cancel(); };
  co_await AwaitWithToken(token, http::async_write(stream, message, deferred), abort);
  beast::flat_buffer buffer;
  http::response<http::string_body> reply;
  // A body larger than Beast's default limit for responses fails here like any other transport
  // error.
  co_await AwaitWithToken(token, http::async_read(stream, buffer, reply, deferred), abort);
  co_return HttpResponse{static_cast<int>(reply.result_int()), std::move(reply.body())};
}

// The endpoint is passed by reference down these coroutines. It lives in the frame of SendAsync,
// which awaits them to the end; one started detached could be left with a dangling reference.
Task<asio::ip::tcp::resolver::results_type> ResolveAsync(const Endpoint& endpoint, CancellationToken token) {
  asio::ip::tcp::resolver resolver(co_await asio::this_coro::executor);
  co_return co_await AwaitWithToken(token, resolver.async_resolve(endpoint.Host, endpoint.Port, deferred),
                                    [&resolver] { resolver.cancel(); });
}

Task<HttpResponse> SendPlainAsync(const Endpoint& endpoint, http::request<http::string_body> message,
                                  CancellationToken token) {
  auto addresses = co_await ResolveAsync(endpoint, token);
  beast::tcp_stream stream(co_await asio::this_coro::executor);
  // Tries the resolved addresses in turn until one accepts the connection.
  co_await AwaitWithToken(token, asio::async_connect(stream.socket(), addresses, deferred),
                          [&stream] { stream.cancel(); });
  co_return co_await ExchangeAsync(stream, std::move(message), token);
}

Task<HttpResponse> SendSecureAsync(asio::ssl::context& tls, const Endpoint& endpoint,
                                   http::request<http::string_body> message, CancellationToken token) {
  auto addresses = co_await ResolveAsync(endpoint, token);
  asio::ssl::stream<beast::tcp_stream> stream(co_await asio::this_coro::executor, tls);
  // SSL_set_tlsext_host_name, spelled out: the macro hides a C-style cast.
  if (endpoint.HostIsName && SSL_ctrl(stream.native_handle(), SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                                      const_cast<char*>(endpoint.Host.c_str())) != 1) {
    throw HttpRequestException("The server name could not be set for TLS.");
  }
  // This and the server name must be set before the handshake: the name travels in the client's
  // first message, and the callback runs while the certificate is verified. Checking the chain
  // alone would accept a valid certificate issued for another host.
  stream.set_verify_callback(asio::ssl::host_name_verification(endpoint.Host));
  auto abort = [&stream] { beast::get_lowest_layer(stream).cancel(); };
  co_await AwaitWithToken(token, asio::async_connect(beast::get_lowest_layer(stream).socket(), addresses, deferred),
                          abort);
  co_await AwaitWithToken(token, stream.async_handshake(asio::ssl::stream_base::client, deferred), abort);
  co_return co_await ExchangeAsync(stream, std::move(message), token);
}

Task<HttpResponse> SendOnceAsync(asio::ssl::context& tls, const Endpoint& endpoint,
                                 http::request<http::string_body> message, CancellationToken token) {
  if (endpoint.Secure) co_return co_await SendSecureAsync(tls, endpoint, std::move(message), token);
  co_return co_await SendPlainAsync(endpoint, std::move(message), token);
}

// Cancels the time-out source once the delay has passed on the clock, unless
// the request has finished first.
Task<void> CancelAfterAsync(std::shared_ptr<IClock> clock, std::chrono::milliseconds delay,
                            std::shared_ptr<CancellationSource> timeout, CancellationToken finished) {
  // The clock and the source are held by shared pointers because this task is spawned and may
  // outlast the request that started it.
  co_await clock->DelayAsync(delay, finished);
  timeout->Cancel();
}

// The failure of a request as the client reports it: the caller's own
// cancellation as it is, the time-out's as HttpTimeoutException, every
// transport failure as HttpRequestException.
[[noreturn]] void RethrowAsHttpFailure(std::exception_ptr failure, const CancellationToken& caller,
                                       const CancellationSource& timeout) {
  try {
    std::rethrow_exception(failure);
  } catch (const OperationCanceledException&) {
    // The caller's cancellation wins when both sources are cancelled. Only when the time-out alone
    // was cancelled does control fall through to the last throw.
    if (caller.IsCancellationRequested() || !timeout.IsCancellationRequested()) throw;
  } catch (const boost::system::system_error& error) {
    // Resolver, socket, TLS and parser errors share this type. Other exceptions, such as the one
    // for the server name, match no handler and leave unchanged.
    throw HttpRequestException(error.what());
  }
  throw HttpTimeoutException();
}

}  // namespace

HttpClient::HttpClient(std::shared_ptr<IClock> clock, HttpClientOptions options)
    : clock_(std::move(clock)), timeout_(options.Timeout), tls_(asio::ssl::context::tls_client) {
  if (options.TrustedCertificates.empty()) {
    tls_.set_default_verify_paths();
  } else {
    boost::system::error_code error;
    tls_.add_certificate_authority(asio::buffer(options.TrustedCertificates), error);
    if (error) throw HttpRequestException("The trusted certificates could not be read: " + error.message());
  }
  // OpenSSL's default for a client is to accept whatever certificate the server shows. Each stream
  // takes its mode from this context when it is made.
  tls_.set_verify_mode(asio::ssl::verify_peer);
  SSL_CTX_set_min_proto_version(tls_.native_handle(), TLS1_2_VERSION);
}

// The running coroutine uses the client's TLS context, so the client must outlive its requests.
Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
  token.ThrowIfCancellationRequested();
  // A bad address throws here, before the delay is spawned, so no timer is left to stop.
  Endpoint endpoint = ParseEndpoint(request.Url);
  auto message = BuildMessage(request, endpoint);

  // The time-out cancels a source of its own, linked with the caller's token,
  // so that afterwards the two causes can be told apart.
  auto timeout = std::make_shared<CancellationSource>();
  auto linked = CancellationSource::CreateLinked({token, timeout->Token()});
  CancellationSource finished;
  Spawn(co_await asio::this_coro::executor, CancelAfterAsync(clock_, timeout_, timeout, finished.Token()));

  std::exception_ptr failure;
  try {
    HttpResponse reply = co_await SendOnceAsync(tls_, endpoint, std::move(message), linked.Token());
    // Stops the delay on success, as the same call below does on failure; otherwise a reply after
    // one second would leave the delay waiting out the other 19 of the default 20.
    finished.Cancel();
    co_return reply;
  } catch (...) {
    failure = std::current_exception();
  }
  finished.Cancel();
  RethrowAsHttpFailure(failure, token, *timeout);
}

}  // namespace cantivale::platform
