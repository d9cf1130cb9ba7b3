/*
 * Runs the real HTTP server on a loopback port and drives it with plain blocking sockets, to check
 * how it shares a few connection slots and limits slow clients, idle clients and log output.
 * LimitedServer listens as soon as it is built but handles nothing until Run starts its thread, so
 * a test can queue connections first and fix what the server finds. Replies are judged by whether
 * a socket becomes readable in time and by the status line. Log tests redirect std::clog and read
 * it after Stop has joined the thread.
 */
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

#include "host/http_server.hpp"
#include "tests/support/listening_socket.hpp"

namespace cantivale::host {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// app-host's HTTP server on its own thread, with the given limits.
class LimitedServer {
 public:
  // The folder name holds the process id and the test's name, so tests running side by side do not
  // share files. Port 0 lets the system choose a free port, which Endpoint later reports.
  explicit LimitedServer(ConnectionLimits limits, const std::string& page = "<!doctype html>page")
      : root_(std::filesystem::temp_directory_path() /
              ("http-limits-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name())),
        server_(io_, {asio::ip::address_v4::loopback(), 0}, Assets(root_, page), std::string(64, 'a'), {}, limits) {
    server_.Start();
  }
  ~LimitedServer() {
    // The thread has to be joined before the members go, since destroying a joinable std::thread
    // ends the program. A test may have called Stop already; the second call then finds nothing to
    // join.
    Stop();
    std::filesystem::remove_all(root_);
  }

  void Run() {
    thread_ = std::thread([this] { io_.run(); });
  }
  void Stop() {
    // Posted so that the server is stopped on the loop's thread, not from the test's thread while
    // handlers run.
    asio::post(io_, [this] { server_.Stop(); });
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }
  tcp::endpoint Endpoint() const {
    return {asio::ip::address_v4::loopback(), static_cast<unsigned short>(std::stoi(server_.Origin().substr(17)))};
  }

 private:
  // Static because it runs while the members are still being initialised. Each stream is a
  // temporary that closes its file at the end of its statement, so the files are complete when
  // ShellAssets is built. The index page is written after the loop, so no empty file can replace
  // it.
  static ShellAssets Assets(const std::filesystem::path& root, const std::string& page) {
    for (const std::filesystem::path& name : ShellAssets::FileNames()) {
      std::filesystem::create_directories((root / name).parent_path());
      std::ofstream(root / name) << "";
    }
    std::ofstream(root / "index.html") << page << "<!-- the app's style sheets -->";
    return ShellAssets(root, {}, std::make_shared<StoredFiles>(std::string(64, 'a')));
  }

  // The order matters: members are initialised as declared, and server_ uses both root_ and io_.
  std::filesystem::path root_;
  asio::io_context io_;
  HttpServer server_;
  std::thread thread_;
};

// Whether the server has sent something or closed within the time.
bool ReadableWithin(tcp::socket& socket, std::chrono::milliseconds limit) {
  // Polling takes no bytes from the socket, so a later read still sees the whole reply. An end of
  // stream also counts as readable, and StatusLine is what tells the two apart.
  pollfd entry{socket.native_handle(), POLLIN, 0};
  return ::poll(&entry, 1, static_cast<int>(limit.count())) > 0;
}

void SendRequest(tcp::socket& socket) {
  // HTTP/1.1 without a Connection header leaves the connection open after the reply, so a served
  // client goes on to hold its slot in silence.
  asio::write(socket, asio::buffer(std::string_view("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")));
}

// A client that asks for the page and reads none of it, with a small receive
// buffer, so that the reply stays under way.
tcp::socket StalledReader(asio::io_context& io, const tcp::endpoint& endpoint) {
  tcp::socket socket(io);
  socket.open(tcp::v4());
  // Set before connecting, because TCP settles its window scaling during the handshake.
  socket.set_option(asio::socket_base::receive_buffer_size(4096));
  socket.connect(endpoint);
  SendRequest(socket);
  return socket;
}

TEST(HttpServerLimitsTest, ConnectionsWithARequestUnderWayKeepTheirSlots) {
  // Larger than both ends' socket buffers together.
  LimitedServer server({.MaxConnections = 2}, std::string(16 * 1024 * 1024, 'x'));
  server.Run();
  asio::io_context io;
  std::vector<tcp::socket> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(StalledReader(io, server.Endpoint()));
    EXPECT_TRUE(ReadableWithin(held.back(), 3s)) << "connection " << i << " is served";
  }
  tcp::socket third(io);
  // Connecting succeeds even with both slots taken, since the system completes the handshake for a
  // listening socket. Only the missing reply shows that the client is waiting.
  third.connect(server.Endpoint());
  SendRequest(third);
  EXPECT_FALSE(ReadableWithin(third, 300ms)) << "a third connection waits";

  held.front().close();
  EXPECT_TRUE(ReadableWithin(third, 3s)) << "and is served once a slot is free";
}

// The status line of the reply, or what happened instead.
std::string StatusLine(tcp::socket& socket) {
  if (!ReadableWithin(socket, 5s)) return "no reply within 5 s";
  std::string reply(256, '\0');
  boost::system::error_code error;
  // One read is enough, as only the first line is wanted. On an error the size is 0 and the
  // error's text is returned, such as "closed: End of file" when the server closed without
  // replying.
  reply.resize(socket.read_some(asio::buffer(reply), error));
  if (error) return "closed: " + error.message();
  return reply.substr(0, reply.find("\r\n"));
}

TEST(HttpServerLimitsTest, ABurstOfClientsBeyondTheCapLosesNoRequest) {
  LimitedServer server({.MaxConnections = 4});
  asio::io_context io;
  std::vector<tcp::socket> clients;
  // Every request has arrived before the server looks at the first.
  for (int i = 0; i < 12; ++i) {
    clients.emplace_back(io).connect(server.Endpoint());
    SendRequest(clients.back());
  }
  // No client closes its connection, so at least 12 - 4 = 8 of them can be served only after the
  // server has closed earlier ones that fell silent. Their replies must still arrive whole enough
  // to read.
  server.Run();
  for (std::size_t i = 0; i < clients.size(); ++i) EXPECT_EQ(StatusLine(clients[i]), "HTTP/1.1 200 OK") << i;
}

TEST(HttpServerLimitsTest, OnlyAConnectionThatSentNothingIsClosedToMakeRoom) {
  LimitedServer server({.MaxConnections = 2});
  asio::io_context io;
  tcp::socket partial(io);
  partial.connect(server.Endpoint());
  // Stops in the middle of the Host header: the server has bytes from this client but no complete
  // request.
  asio::write(partial, asio::buffer(std::string_view("GET / HTTP/1.1\r\nHo")));
  tcp::socket silent(io);
  silent.connect(server.Endpoint());
  tcp::socket third(io);
  third.connect(server.Endpoint());
  SendRequest(third);
  server.Run();

  EXPECT_EQ(StatusLine(third), "HTTP/1.1 200 OK");
  EXPECT_EQ(StatusLine(silent), "closed: End of file");
  // Completes the "Ho" sent earlier, which works only if the server kept both the connection and
  // the bytes.
  asio::write(partial, asio::buffer(std::string_view("st: 127.0.0.1\r\n\r\n")));
  EXPECT_EQ(StatusLine(partial), "HTTP/1.1 200 OK") << "the connection longest open had sent part of a request";
}

TEST(HttpServerLimitsTest, AClientThatStopsReadingIsCutOffBelowTheSendRate) {
  // With a single slot the next client depends on the stalled one being dropped. That client reads
  // nothing, so once the buffers are full it cannot take the 64 KiB asked of it in each 200 ms.
  LimitedServer server({.MaxConnections = 1, .MinSendBytes = 64 * 1024, .SendWindow = 200ms},
                       std::string(16 * 1024 * 1024, 'x'));
  server.Run();
  asio::io_context io;
  tcp::socket stalled = StalledReader(io, server.Endpoint());
  ASSERT_TRUE(ReadableWithin(stalled, 3s)) << "the reply starts";

  tcp::socket next(io);
  next.connect(server.Endpoint());
  SendRequest(next);
  EXPECT_EQ(StatusLine(next), "HTTP/1.1 200 OK") << "the stalled reader's slot goes to the next client";
}

TEST(HttpServerLimitsTest, ConnectionsThatSendNoRequestDoNotHoldUpAPageLoad) {
  // Fewer slots than idle connections: the cap a small descriptor limit gives.
  LimitedServer server({.MaxConnections = 64});
  server.Run();
  asio::io_context io;
  std::vector<tcp::socket> idle;
  for (int i = 0; i < 200; ++i) idle.emplace_back(io).connect(server.Endpoint());
  // Once the last one has its reply, all have been accepted; it is idle too then.
  SendRequest(idle.back());
  ASSERT_TRUE(ReadableWithin(idle.back(), 3s));

  tcp::socket page(io);
  // Started before connecting, so time spent waiting for a slot counts towards the 100 ms.
  const auto start = std::chrono::steady_clock::now();
  page.connect(server.Endpoint());
  SendRequest(page);
  EXPECT_TRUE(ReadableWithin(page, 3s));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_LT(waited, 100ms) << std::chrono::duration_cast<std::chrono::milliseconds>(waited).count() << " ms";
}

TEST(HttpServerLimitsTest, AConnectionThatSendsNoRequestIsClosedAfterTheRequestTimeout) {
  LimitedServer server({.RequestTimeout = 200ms});
  server.Run();
  asio::io_context io;
  tcp::socket idle(io);
  idle.connect(server.Endpoint());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(ReadableWithin(idle, 5s)) << "still open";
  char byte = 0;
  boost::system::error_code error;
  idle.read_some(asio::buffer(&byte, 1), error);
  // An end of stream means an orderly close without a reply; a reset or any sent byte would fail
  // here. The 3 s bound leaves a slow machine ample room beyond the 200 ms timeout.
  EXPECT_EQ(error, asio::error::eof);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

// The lines of the log that hold the text.
std::size_t LinesWith(const std::string& log, std::string_view text) {
  std::size_t count = 0;
  std::istringstream lines(log);
  // Adds the comparison as 0 or 1, so a line holding the text twice counts once.
  for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos;
  return count;
}

TEST(HttpServerLimitsTest, RefusedUpgradesAreLoggedAtABoundedRate) {
  LimitedServer server({});
  std::ostringstream log;
  // Redirected before the server's thread starts, so that thread never writes to the log while the
  // buffer is being swapped.
  std::streambuf* original_log = std::clog.rdbuf(log.rdbuf());
  server.Run();
  asio::io_context io;
  for (int i = 0; i < 100; ++i) {
    tcp::socket socket(io);
    socket.connect(server.Endpoint());
    asio::write(socket, asio::buffer(std::string_view(
                            "GET /_shell/ws?s=wrong HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\n"
                            "Upgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
                            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n")));
    ASSERT_TRUE(ReadableWithin(socket, 3s)) << "refusal " << i;
  }
  // Joins the server's thread first: a string stream has no locking of its own, so it must be
  // finished before the log is read.
  server.Stop();
  std::clog.rdbuf(original_log);

  EXPECT_GE(LinesWith(log.str(), "refused a page connection"), 1u);
  // A hundred refusals may leave ten lines at most, while the check above makes sure that they are
  // not silenced altogether.
  EXPECT_LE(LinesWith(log.str(), "refused a page connection"), 10u) << log.str().substr(0, 500);
}

// An accept that fails again at once (descriptors ran out, or here the
// listening socket was shut down) must make the server wait between tries,
// not spin and log.
TEST(HttpServerLimitsTest, AcceptFailuresBackOffInsteadOfSpinning) {
  LimitedServer server({.AcceptRetryDelay = 50ms, .MaxAcceptRetryDelay = 200ms});
  std::ostringstream log;
  std::streambuf* original_log = std::clog.rdbuf(log.rdbuf());
  const int listening = testing_support::ListeningSocketAt(server.Endpoint().port());
  ASSERT_GE(listening, 0);
  // Shuts down the server's own listening socket, found by its port, while its descriptor stays
  // open. Each accept then fails at once instead of waiting for a client.
  ASSERT_EQ(::shutdown(listening, SHUT_RD), 0);
  server.Run();
  std::this_thread::sleep_for(500ms);
  server.Stop();
  std::clog.rdbuf(original_log);

  const std::size_t failures = LinesWith(log.str(), "accept failed");
  EXPECT_GE(failures, 1u);
  // A steady 50 ms delay would allow about ten failures in the 500 ms, so staying within eight
  // also needs the delay to grow towards its 200 ms limit.
  EXPECT_LE(failures, 8u) << log.str().substr(0, 500);
}

}  // namespace
}  // namespace cantivale::host
