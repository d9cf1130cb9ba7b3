/*
 * Runs the API as an HTTP or HTTPS server on the loopback address. Starting opens the listening
 * socket, queues the accept loop and runs the io_context on one background thread, where the
 * accept loop spawns a coroutine for each accepted connection. Fault, log, token and ad-settings
 * calls are forwarded to the member objects behind them.
 */
#include "tests/support/fake_backend/fake_backend.hpp"

#include "tests/support/fake_backend/http_session.hpp"

#include <algorithm>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace cantivale::fake_backend {
namespace {

namespace asio = boost::asio;

// The wait doubles from 20 ms up to the cap: 20, 40, 80, 160, 320, 640, then 1000 ms.
constexpr std::chrono::milliseconds kFirstAcceptRetryDelay{20};
constexpr std::chrono::milliseconds kMaxAcceptRetryDelay{1000};

FakeApiSettings ApiSettingsOf(const FakeBackendOptions& options) {
  return FakeApiSettings{options.ClientKey, options.TokenLifetime, options.PendingPolls};
}

// No identity means plain HTTP. A certificate or key that cannot be read makes asio throw, so the
// backend's constructor fails.
std::optional<asio::ssl::context> ServerTls(const std::optional<TlsIdentity>& identity) {
  if (!identity) return std::nullopt;
  std::optional<asio::ssl::context> tls(std::in_place, asio::ssl::context::tls_server);
  tls->use_certificate_chain(asio::buffer(identity->CertificateChainPem));
  tls->use_private_key(asio::buffer(identity->PrivateKeyPem), asio::ssl::context::pem);
  return tls;
}

}  // namespace

// Members are initialised in the order the class declares them, so options_ has to stay ahead of
// those that read it, and catalog_ ahead of api_, which keeps a reference to it.
FakeBackend::FakeBackend(FakeBackendOptions options)
    : options_(std::move(options)),
      catalog_(Catalog::Load(options_.CatalogPath)),
      api_(catalog_, ApiSettingsOf(options_)),
      tls_(ServerTls(options_.Tls)),
      acceptor_(io_) {}

FakeBackend::~FakeBackend() { Stop(); }

void FakeBackend::Start() {
  asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), options_.Port);
  acceptor_.open(endpoint.protocol());
  acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint);
  acceptor_.listen();
  // With port 0 the system picks a free port, so the real one is read back from the bound socket.
  port_ = acceptor_.local_endpoint().port();
  // The loop is queued before the thread starts because run() returns at once when the io_context
  // has no work.
  asio::co_spawn(io_, AcceptLoop(), asio::detached);
  thread_ = std::thread([this] { io_.run(); });
}

void FakeBackend::Stop() {
  // Makes stopping harmless before a start or a second time, as when the destructor follows an
  // explicit Stop.
  if (!thread_.joinable()) return;
  // Stopping makes run() return without waiting for open connections; the join then waits for the
  // handler in progress.
  io_.stop();
  thread_.join();
}

std::string FakeBackend::BaseAddress() const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_);
}

void FakeBackend::SetFault(std::string target_prefix, Fault fault) { faults_.Set(std::move(target_prefix), fault); }

void FakeBackend::ClearFaults() { faults_.Clear(); }

std::vector<LoggedRequest> FakeBackend::RequestLog() const { return log_.Copy(); }

void FakeBackend::ClearRequestLog() { log_.Clear(); }

void FakeBackend::ExpireAllTokens() { api_.ExpireAllTokens(); }

void FakeBackend::SetAdSettings(core::AdSettingsResponse settings) { api_.SetAdSettings(std::move(settings)); }

asio::awaitable<void> FakeBackend::AcceptLoop() {
  asio::steady_timer retry_timer(io_);
  std::chrono::milliseconds retry_delay = kFirstAcceptRetryDelay;
  for (;;) {
    // as_tuple hands the error back as a value, so a failed accept does not throw and end the
    // loop.
    auto [error, socket] = co_await acceptor_.async_accept(asio::as_tuple(asio::use_awaitable));
    if (error == asio::error::operation_aborted) co_return;
    if (error) {
      // Such an error (no descriptors left) tends to come straight back:
      // wait, longer each time, rather than spin or stop serving.
      retry_timer.expires_after(retry_delay);
      co_await retry_timer.async_wait(asio::as_tuple(asio::use_awaitable));
      retry_delay = std::min(retry_delay * 2, kMaxAcceptRetryDelay);
      continue;
    }
    // A successful accept ends the run of errors, so the next failure waits 20 ms again.
    retry_delay = kFirstAcceptRetryDelay;
    ServerParts parts{api_, faults_, log_, options_.AccessLog, options_.IoTimeout};
    // Connections run as detached coroutines, so the loop goes straight back to accepting while
    // they are served.
    if (tls_) {
      asio::co_spawn(io_, ServeTlsConnection(std::move(socket), *tls_, parts), asio::detached);
    } else {
      asio::co_spawn(io_, ServeConnection(std::move(socket), parts), asio::detached);
    }
  }
}

}  // namespace cantivale::fake_backend
