// Serves one HTTP or HTTPS connection of the fake backend: reads each
// request, logs it, applies a matching fault, lets the API answer, and writes
// the reply, until the client closes or the connection is dropped on purpose.
#pragma once

#include "tests/support/fake_backend/fake_api.hpp"
#include "tests/support/fake_backend/fault.hpp"
#include "tests/support/fake_backend/request_log.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>
#include <functional>
#include <string_view>

namespace cantivale::fake_backend {

struct ServerParts {
  FakeApi& Api;
  const FaultTable& Faults;
  ReceivedRequests& Log;
  // One line per request (verb, target, status); may be empty.
  const std::function<void(std::string_view)>& AccessLog;
  // The longest a read of one request or a write of one reply may take.
  std::chrono::milliseconds IoTimeout;
};

boost::asio::awaitable<void> ServeConnection(boost::asio::ip::tcp::socket socket, ServerParts parts);
// Serves after a TLS handshake; a client that refuses the server's
// certificate is simply disconnected.
boost::asio::awaitable<void> ServeTlsConnection(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                                                ServerParts parts);

}  // namespace cantivale::fake_backend
