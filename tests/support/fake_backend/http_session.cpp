/*
 * Runs one accepted connection as a coroutine, with the same request loop for plain TCP and for
 * TLS. Each request goes from read to log to fault lookup; its reply comes from the fault when
 * that replaces it, otherwise from the API. Requests on a connection are answered one at a time,
 * in order. A read or write error, a Drop fault or a reply without keep-alive ends the loop, and
 * the socket is then closed.
 */
#include "tests/support/fake_backend/http_session.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

#include <string>

namespace cantivale::fake_backend {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// Errors come back as the first tuple element instead of being thrown, so a client that
// disconnects just ends its loop.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

LoggedRequest ToLogged(const Request& request) {
  std::vector<std::pair<std::string, std::string>> headers;
  for (const auto& field : request) headers.emplace_back(field.name_string(), field.value());
  return RedactedRequest(std::string(request.method_string()), std::string(request.target()), std::move(headers),
                         request.body());
}

ApiRequest ToApiRequest(const Request& request) {
  return ApiRequest{std::string(request.method_string()), std::string(request.target()),
                    std::string(request[http::field::authorization]), request.body()};
}

// Statuses whose replies never carry a body (RFC 9110).
bool HasNoBody(int status) { return (status >= 100 && status <= 199) || status == 204 || status == 304; }

// The reply a fault puts in place of the API's, if it replaces it at all.
std::optional<ApiReply> FaultReply(const Fault& fault) {
  // The first match wins: a fault with both Status 500 and a Body replies 500 with the injected
  // message. One with just a Delay or Hold reaches nullopt, which leaves the reply to the API.
  if (fault.Status && HasNoBody(*fault.Status)) return ApiReply{*fault.Status, std::nullopt};
  if (fault.Status) return ApiReply{*fault.Status, R"({"message":"Injected fault."})"};
  if (fault.Body) return ApiReply{200, *fault.Body};
  if (fault.NoContent) return ApiReply{204, std::nullopt};
  if (fault.JsonNull) return ApiReply{200, "null"};
  if (fault.InvalidJson) return ApiReply{200, "<html>This is not JSON.</html>"};
  return std::nullopt;
}

Response ToResponse(const ApiReply& reply, const Request& request) {
  Response response(static_cast<http::status>(reply.Status), request.version());
  response.keep_alive(request.keep_alive());
  if (reply.Body) {
    response.set(http::field::content_type, "application/json; charset=utf-8");
    response.body() = *reply.Body;
  }
  // Sets Content-Length from the body, which tells the client where the reply ends on a connection
  // that stays open.
  response.prepare_payload();
  return response;
}

template <class Stream>
asio::awaitable<void> ServeRequests(Stream& stream, const ServerParts& parts) {
  // Kept across requests, since a read may already take in the first bytes of the next one.
  beast::flat_buffer buffer;
  for (;;) {
    Request request;
    // A client that stops sending or reading half way loses its connection.
    beast::get_lowest_layer(stream).expires_after(parts.IoTimeout);
    auto [read_error, read] = co_await http::async_read(stream, buffer, request, kAwait);
    if (read_error) break;
    parts.Log.Add(ToLogged(request));

    // A copy taken once: clearing the faults during the delay or hold does not change how this
    // request is answered.
    auto fault = parts.Faults.Find(request.target());
    if (fault && fault->Delay.count() > 0) {
      asio::steady_timer timer(co_await asio::this_coro::executor, fault->Delay);
      co_await timer.async_wait(kAwait);
    }
    if (fault && fault->Hold) co_await fault->Hold->WaitAsync();
    if (fault && fault->Drop) break;

    auto replaced = fault ? FaultReply(*fault) : std::nullopt;
    // The API is not called for a replaced reply, so an injected 500 leaves its state as it was.
    Response response = ToResponse(replaced ? *replaced : parts.Api.Handle(ToApiRequest(request)), request);
    if (parts.AccessLog) {
      parts.AccessLog(std::string(request.method_string()) + " " + std::string(request.target()) + " " +
                      std::to_string(response.result_int()));
    }
    // Starts a fresh deadline, because a delay or hold may have used up the one set for the read.
    beast::get_lowest_layer(stream).expires_after(parts.IoTimeout);
    auto [write_error, written] = co_await http::async_write(stream, response, kAwait);
    if (write_error || !response.keep_alive()) break;
  }
}

void Close(beast::tcp_stream& stream) {
  beast::error_code ignored;
  stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  stream.socket().close(ignored);
}

}  // namespace

asio::awaitable<void> ServeConnection(asio::ip::tcp::socket socket, ServerParts parts) {
  beast::tcp_stream stream(std::move(socket));
  co_await ServeRequests(stream, parts);
  Close(stream);
}

asio::awaitable<void> ServeTlsConnection(asio::ip::tcp::socket socket, asio::ssl::context& tls, ServerParts parts) {
  asio::ssl::stream<beast::tcp_stream> stream(std::move(socket), tls);
  // ServeRequests sets its deadlines only later, so the handshake needs its own against a client
  // that connects and stays silent.
  stream.next_layer().expires_after(parts.IoTimeout);
  auto [handshake_error] = co_await stream.async_handshake(asio::ssl::stream_base::server, kAwait);
  if (!handshake_error) co_await ServeRequests(stream, parts);
  Close(stream.next_layer());
}

}  // namespace cantivale::fake_backend
