// app-host's HTTP server: serves the shell page and its assets, turns the
// shell page's WebSocket upgrade into a PageSocket and the camera's upgrade
// into a frame stream, each once its upgrade check has passed. Runs on the UI
// loop; every connection is one coroutine.
//
//   HttpServer server(loop, endpoint, assets, secret, {.Page = [&](auto socket) { host.Connect(socket); },
//                                                      .Camera = [&](auto stream) { camera.Accept(std::move(stream)); }});
//   std::cout << server.Origin() << "/#" << secret;
//   server.Start();
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "host/connection_slots.hpp"
#include "host/log_throttle.hpp"
#include "host/page_socket.hpp"
#include "host/shell_assets.hpp"
#include "host/shell_http.hpp"
#include "host/upgrade_check.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::host {

// What one client may hold of the server: connections, and time to send a
// request or read a reply. Everything before the page's upgrade is
// unauthenticated, so these limits are all that bounds a stranger.
struct ConnectionLimits {
  // HTTP connections open at once, as many as the process's descriptors
  // allow. A new one closes the connection whose peer has been silent
  // longest, once silent for IdleAfter; one whose peer has sent a request, or
  // part of one, is never closed to make room: while every one has, new ones
  // wait in the listen queue.
  std::size_t MaxConnections = ConnectionCapOfThisProcess();
  // How long a peer must have been silent before its connection may be
  // closed to make room: an honest client's request may still be on its way.
  std::chrono::milliseconds IdleAfter = std::chrono::milliseconds(250);
  // The longest a request may take to arrive, counted from the previous
  // reply or from the connection.
  std::chrono::milliseconds RequestTimeout = std::chrono::seconds(10);
  // A reply must send at least MinSendBytes in every SendWindow (64 KiB/s),
  // or its connection is closed: a client that stops reading gives its slot back.
  std::size_t MinSendBytes = 128 * 1024;
  std::chrono::milliseconds SendWindow = std::chrono::seconds(2);
  // After a failed accept (no descriptors left, say) the next one waits this
  // long, doubling with each failure in a row up to MaxAcceptRetryDelay.
  std::chrono::milliseconds AcceptRetryDelay = std::chrono::milliseconds(50);
  std::chrono::milliseconds MaxAcceptRetryDelay = std::chrono::seconds(2);
};

class HttpServer {
 public:
  struct Acceptors {
    std::function<void(std::shared_ptr<PageSocket>)> Page;
    std::function<void(PageSocket::Stream)> Camera;
  };

  // Binds at once, so that Origin() knows the port the system picked.
  HttpServer(boost::asio::io_context& loop, const boost::asio::ip::tcp::endpoint& endpoint, ShellAssets assets,
             const std::string& secret, Acceptors acceptors, ConnectionLimits limits = {});

  // "http://address:port": the origin of the shell page and of its socket.
  const std::string& Origin() const { return origin_; }

  void Start();
  // Stops accepting; open connections end with the loop.
  void Stop();

 private:
  platform::Task<void> AcceptLoopAsync();
  // Holds its slot until the connection ends or becomes a socket; gives it up
  // to a newer connection while its peer is silent.
  platform::Task<void> ServeAsync(boost::asio::ip::tcp::socket socket, ConnectionSlots::Lease lease);
  platform::Task<void> UpgradeAsync(boost::beast::tcp_stream stream, const ShellRequest& request);

  boost::asio::ip::tcp::acceptor acceptor_;
  std::string origin_;
  ShellAssets assets_;
  UpgradeCheck upgrade_check_;
  UpgradeCheck camera_check_;
  std::string content_security_policy_;
  Acceptors acceptors_;
  ConnectionLimits limits_;
  ConnectionSlots slots_;
  LogThrottle refusal_log_;
};

}  // namespace cantivale::host
