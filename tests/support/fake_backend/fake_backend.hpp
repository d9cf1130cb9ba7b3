// The fake backend server for tests and for running the app here: speaks the
// backend REST API (docs/backend-api.md) over HTTP on 127.0.0.1 with a
// fictional catalogue, device tokens, pending-then-ready resolutions and
// faults a test switches on. Serves on its own thread with its own io_context;
// serves HTTPS instead when given a TLS identity.
//
//   FakeBackend backend({.ClientKey = "key", .PendingPolls = 1});
//   backend.Start();
//   settings.ServerUrl = backend.BaseAddress();          // "http://127.0.0.1:<port>"
//   backend.SetFault("/api/v1/catalog/facets", Fault{.Status = 500});
//   auto requests = backend.RequestLog();
#pragma once

#include "core/ad_settings_response.hpp"
#include "tests/support/fake_backend/catalog.hpp"
#include "tests/support/fake_backend/fake_api.hpp"
#include "tests/support/fake_backend/fault.hpp"
#include "tests/support/fake_backend/request_log.hpp"
#include "tests/support/fake_backend/tls_identity.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace cantivale::fake_backend {

struct FakeBackendOptions {
  // The client key a device-token request must carry.
  std::string ClientKey{};
  std::chrono::seconds TokenLifetime{3600};
  // How many resolve requests of a code answer Pending before it is Ready.
  int PendingPolls = 2;
  // 0 picks a free port.
  std::uint16_t Port = 0;
  std::string CatalogPath = CANTIVALE_FAKE_BACKEND_CATALOG;
  // Called on the server thread with one line per request; never holds secrets.
  std::function<void(std::string_view)> AccessLog{};
  // A connection whose client takes longer to send a request, or to read a
  // reply, is closed.
  std::chrono::milliseconds IoTimeout{std::chrono::seconds(30)};
  // Serve HTTPS with this identity; plain HTTP when absent.
  std::optional<TlsIdentity> Tls{};
};

class FakeBackend {
 public:
  // Loads the catalogue; throws when it cannot be read.
  explicit FakeBackend(FakeBackendOptions options = {});
  ~FakeBackend();
  FakeBackend(const FakeBackend&) = delete;
  FakeBackend& operator=(const FakeBackend&) = delete;

  // Listens on 127.0.0.1 and serves until Stop; throws when the port is taken.
  void Start();
  void Stop();

  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:<port>" (https with TLS), without a trailing slash.
  std::string BaseAddress() const;

  // Faults for requests whose path and query begin with the prefix.
  void SetFault(std::string target_prefix, Fault fault);
  void ClearFaults();

  std::vector<LoggedRequest> RequestLog() const;
  void ClearRequestLog();

  // Every token issued so far stops being valid; the next request gets 401.
  void ExpireAllTokens();
  void SetAdSettings(core::AdSettingsResponse settings);

  const Catalog& GetCatalog() const { return catalog_; }

 private:
  boost::asio::awaitable<void> AcceptLoop();

  FakeBackendOptions options_;
  Catalog catalog_;
  FakeApi api_;
  FaultTable faults_;
  ReceivedRequests log_;
  // Outlives io_, whose pending connections use it.
  std::optional<boost::asio::ssl::context> tls_;
  boost::asio::io_context io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

}  // namespace cantivale::fake_backend
