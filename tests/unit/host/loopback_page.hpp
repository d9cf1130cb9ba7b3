// A shell page's WebSocket over loopback, for tests of what app-host does
// with a page: the server end as app-host's PageSocket stream, the client end
// as the browser's. Both run on the test's io_context.
//
//   boost::asio::io_context io;
//   LoopbackPage page(io);
//   auto socket = std::make_shared<PageSocket>(page.TakeServerEnd());
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <chrono>
#include <optional>

#include "host/page_socket.hpp"

namespace cantivale::host {

class LoopbackPage {
 public:
  using ClientStream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

  // Connects and completes the WebSocket handshake; throws when that fails.
  explicit LoopbackPage(boost::asio::io_context& io);

  PageSocket::Stream TakeServerEnd();
  ClientStream& Client() { return *client_; }

 private:
  std::optional<PageSocket::Stream> server_;
  std::optional<ClientStream> client_;
};

// Runs the loop until the condition holds or the time is up (the socket's
// peer works on real time); returns whether the condition holds.
template <class Condition>
bool RunUntil(boost::asio::io_context& io, Condition condition,
              std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  io.restart();
  while (!condition() && std::chrono::steady_clock::now() < deadline) io.run_for(std::chrono::milliseconds(10));
  return condition();
}

}  // namespace cantivale::host
