/*
 * Accepts connections on the loop and serves each in a coroutine that answers shell requests until
 * the peer closes, stalls or upgrades. The accept loop makes room before it takes a slot;
 * ServeAsync then marks that slot silent while it waits for a request and busy once the wait ends.
 * An upgrade moves the stream into UpgradeAsync, which refuses it or hands the WebSocket to the
 * Page or Camera acceptor. The coroutines use the server's members, so the server must exist for
 * as long as the loop runs them.
 */
#include "host/http_server.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <variant>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "host/camera/grey_frame.hpp"
#include "host/send_rate_floor.hpp"
#include "host/shell_http.hpp"
#include "platform/time/system_clock.hpp"

namespace cantivale::host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

// Operations awaited with this return their error as the first tuple element instead of throwing,
// so a lost peer is an ordinary branch.
constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);
// A longer header makes the read fail, which ends the connection.
constexpr std::uint32_t kMaxHeaderSize = 8 * 1024;
// Refused upgrades logged at most; a peer may repeat one thousands of times a second.
constexpr std::size_t kRefusalLogLines = 10;
constexpr std::chrono::seconds kRefusalLogPeriod{10};

std::string OriginOf(const tcp::endpoint& endpoint) {
  const auto address = endpoint.address();
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return "http://" + host + ":" + std::to_string(endpoint.port());
}

// Waits until the peer sends something or hangs up, and leaves what it sent
// unread, so that CloseIfSilent can still see it; false when the deadline
// passed or the connection was closed first.
platform::Task<bool> PeerSpeaksAsync(tcp::socket& socket, std::chrono::steady_clock::time_point deadline) {
  using namespace asio::experimental::awaitable_operators;
  asio::steady_timer timer(socket.get_executor(), deadline);
  // The operator takes the first wait that ends without an exception and cancels the other. As
  // kNoThrow turns errors into results, closing the socket ends this at once instead of leaving it
  // to the timer. Index 0 is the socket's wait, whose error code then tells data or hang-up from a
  // close.
  auto ended = co_await (socket.async_wait(tcp::socket::wait_read, kNoThrow) || timer.async_wait(kNoThrow));
  co_return ended.index() == 0 && !std::get<0>(std::get<0>(ended));
}

// Asks the system for unread bytes, since a request may have arrived that the waiting coroutine
// has not yet been resumed for. Closing cancels the wait in PeerSpeaksAsync, which then returns
// false and lets ServeAsync finish.
bool CloseIfSilent(tcp::socket& socket) {
  boost::system::error_code error;
  if (socket.available(error) > 0) return false;
  socket.close(error);
  return true;
}

// Sends the reply a piece at a time, as fast as the peer reads it, and closes
// the connection when the peer falls below the limits' send rate.
template <class Message>
platform::Task<beast::error_code> SendAsync(beast::tcp_stream& stream, Message& message,
                                            const ConnectionLimits& limits) {
  http::response_serializer<typename Message::body_type> serializer(message);
  SendRateFloor floor(limits.MinSendBytes, limits.SendWindow, SendRateFloor::Clock::now());
  while (!serializer.is_done()) {
    // Set anew for each piece, as the floor is told of progress after each write. When the
    // deadline passes, the stream closes the socket and the write returns a timeout error.
    stream.expires_at(floor.Deadline());
    auto [error, size] = co_await http::async_write_some(stream, serializer, kNoThrow);
    if (error) co_return error;
    floor.Sent(size, SendRateFloor::Clock::now());
  }
  co_return beast::error_code();
}

}  // namespace

// Members are built in the order the class declares them. acceptor_ comes first because only a
// bound socket knows its real port when 0 was asked for; origin_ must precede the two checks and
// the policy, which are built from it.
HttpServer::HttpServer(asio::io_context& loop, const tcp::endpoint& endpoint, ShellAssets assets,
                       const std::string& secret, Acceptors acceptors, ConnectionLimits limits)
    : acceptor_(loop, endpoint),
      origin_(OriginOf(acceptor_.local_endpoint())),
      assets_(std::move(assets)),
      upgrade_check_(origin_, secret),
      camera_check_(origin_, secret, kCameraSocketPath),
      content_security_policy_(ContentSecurityPolicy(origin_)),
      acceptors_(std::move(acceptors)),
      limits_(limits),
      slots_(std::make_shared<platform::SystemClock>(), limits.MaxConnections, limits.IdleAfter),
      refusal_log_(kRefusalLogLines, kRefusalLogPeriod) {}

void HttpServer::Start() { asio::co_spawn(acceptor_.get_executor(), AcceptLoopAsync(), asio::detached); }

// The accept loop may be suspended in either of two places: closing the acceptor ends a pending
// accept, ReleaseWaiters a wait for room. The acceptor is closed first, so a released loop finds
// it closed and leaves.
void HttpServer::Stop() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  slots_.ReleaseWaiters();
}

platform::Task<void> HttpServer::AcceptLoopAsync() {
  asio::steady_timer retry_timer(acceptor_.get_executor());
  std::chrono::milliseconds retry_delay = limits_.AcceptRetryDelay;
  while (acceptor_.is_open()) {
    auto [error, socket] = co_await acceptor_.async_accept(kNoThrow);
    if (error) {
      if (error == asio::error::operation_aborted) break;
      // The same error usually comes straight back (no descriptors left):
      // wait, so that the loop neither spins nor floods the log.
      std::clog << "app-host: accept failed: " << error.message() << "; trying again in " << retry_delay.count()
                << " ms\n";
      retry_timer.expires_after(retry_delay);
      co_await retry_timer.async_wait(kNoThrow);
      // With the default limits the waits run 50, 100, 200, 400, 800, 1600 and then 2000 ms; one
      // successful accept starts them over.
      retry_delay = std::min(retry_delay * 2, limits_.MaxAcceptRetryDelay);
      continue;
    }
    retry_delay = limits_.AcceptRetryDelay;
    // The new socket is already open while this waits, so one connection beyond the cap may exist;
    // later ones stay in the listen queue.
    co_await slots_.MakeRoomAsync();
    // Stop may have been called during the wait; the accepted socket then closes as it goes out of
    // scope.
    if (!acceptor_.is_open()) break;
    // Small messages go out at once instead of waiting for the peer's ack.
    socket.set_option(tcp::no_delay(true), error);
    // Nothing suspends between making room and Take, so the free slot is still there.
    asio::co_spawn(acceptor_.get_executor(), ServeAsync(std::move(socket), slots_.Take()), asio::detached);
  }
}

platform::Task<void> HttpServer::ServeAsync(tcp::socket socket, ConnectionSlots::Lease lease) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  for (;;) {
    // One deadline covers both the wait and the read: with 10 seconds allowed, a first byte after
    // 9 leaves 1 for the rest of the header.
    const auto request_deadline = std::chrono::steady_clock::now() + limits_.RequestTimeout;
    // Bytes left over from the last read already belong to the next request, so the peer is not
    // silent and there is nothing to wait for.
    if (buffer.size() == 0) {
      lease.Silent([&stream] { return CloseIfSilent(stream.socket()); });
      const bool spoke = co_await PeerSpeaksAsync(stream.socket(), request_deadline);
      // Comes before the stream is read or moved away, because the callback given to Silent refers
      // to it.
      lease.Busy();
      if (!spoke) break;
    }
    stream.expires_at(request_deadline);
    // A Beast parser reads a single message, so each request gets its own. With empty_body, a
    // request that carries body bytes fails to read and ends the connection.
    http::request_parser<http::empty_body> parser;
    parser.header_limit(kMaxHeaderSize);
    auto [read_error, read_size] = co_await http::async_read(stream, buffer, parser, kNoThrow);
    if (read_error) break;
    const ShellRequest& request = parser.get();
    if (websocket::is_upgrade(request)) {
      // Awaited, not spawned: request lives in this frame's parser, and the slot stays taken until
      // the upgrade is settled. An accepted socket no longer counts against MaxConnections once
      // this returns.
      co_await UpgradeAsync(std::move(stream), request);
      co_return;
    }
    ShellResponse response = RespondToShellRequest(request, assets_, content_security_policy_);
    // The lambda merely returns the task; what the task refers to (stream, response and limits_)
    // outlives the await.
    const beast::error_code write_error =
        co_await std::visit([&](auto& message) { return SendAsync(stream, message, limits_); }, response);
    if (write_error || !KeepsAlive(response)) break;
  }
  beast::error_code ignored;
  stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

platform::Task<void> HttpServer::UpgradeAsync(beast::tcp_stream stream, const ShellRequest& request) {
  const std::string_view origin = request[http::field::origin];
  // Any verdict but NotTheSocketPath means the target is the camera's, so a camera request with a
  // wrong origin is judged and logged as camera; every other target goes to the page's check.
  const bool camera = camera_check_.Verdict(request.target(), origin) != UpgradeVerdict::NotTheSocketPath;
  const UpgradeVerdict verdict = (camera ? camera_check_ : upgrade_check_).Verdict(request.target(), origin);
  if (verdict != UpgradeVerdict::Accepted) {
    // Throttling affects the log alone; the peer gets its 403 either way. That write still runs
    // under the request deadline set in ServeAsync.
    if (auto held_back = refusal_log_.Admit(LogThrottle::Clock::now())) {
      std::clog << "app-host: refused a " << (camera ? "camera" : "page") << " connection: " << Describe(verdict)
                << HeldBackNote(*held_back) << "\n";
    }
    http::response<http::empty_body> refusal(http::status::forbidden, request.version());
    refusal.keep_alive(false);
    refusal.prepare_payload();
    co_await http::async_write(stream, refusal, kNoThrow);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    co_return;
  }
  // The WebSocket layer keeps its own timeouts from here on. Left in place, the request deadline
  // would cut an accepted socket within seconds.
  stream.expires_never();
  PageSocket::Stream ws(std::move(stream));
  ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
  ws.read_message_max(camera ? kMaxFrameMessage : kMaxPageMessage);
  auto [accept_error] = co_await ws.async_accept(request, kNoThrow);
  if (accept_error) co_return;
  if (camera) {
    acceptors_.Camera(std::move(ws));
  } else {
    acceptors_.Page(std::make_shared<PageSocket>(std::move(ws)));
  }
}

}  // namespace cantivale::host
