/*
 * Makes both ends of one WebSocket in a single thread: two coroutines on the caller's io_context
 * accept and connect, while the constructor runs that context until each has finished its
 * handshake.
 */
#include "tests/unit/host/loopback_page.hpp"

#include <stdexcept>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::host {

namespace asio = boost::asio;
using asio::ip::tcp;

LoopbackPage::LoopbackPage(asio::io_context& io) {
  // Port 0 lets the system pick a free port, which the connecting coroutine reads back from
  // local_endpoint().
  tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  server_.emplace(tcp::socket(io));
  client_.emplace(tcp::socket(io));
  int done = 0;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await acceptor.async_accept(boost::beast::get_lowest_layer(*server_).socket(), asio::use_awaitable);
        co_await server_->async_accept(asio::use_awaitable);
        ++done;
      },
      asio::detached);
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await boost::beast::get_lowest_layer(*client_).async_connect(acceptor.local_endpoint(),
                                                                        asio::use_awaitable);
        co_await client_->async_handshake("127.0.0.1", "/_shell/ws", asio::use_awaitable);
        ++done;
      },
      asio::detached);
  // A context that ran out of work earlier stays stopped, and run_one_for would return 0 at once
  // without this.
  io.restart();
  while (done < 2 && io.run_one_for(std::chrono::seconds(5)) > 0) {
  }
  if (done < 2) throw std::runtime_error("the loopback page did not connect");
}

// Moves the stream out, so call it once.
PageSocket::Stream LoopbackPage::TakeServerEnd() { return std::move(*server_); }

}  // namespace cantivale::host
