#include <arpa/inet.h>
#include <netinet/in.h>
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

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <gtest/gtest.h>

#include "host/http_server.hpp"

namespace cantivale::host {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace std::chrono_literals;

// app-host's HTTP server on its own thread, with the given limits.
class LimitedServer {
 public:
  explicit LimitedServer(ConnectionLimits limits)
      : root_(std::filesystem::temp_directory_path() /
              ("http-limits-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name())),
        server_(io_, {asio::ip::address_v4::loopback(), 0}, Assets(root_), std::string(64, 'a'), {}, limits) {
    server_.Start();
  }
  ~LimitedServer() {
    Stop();
    std::filesystem::remove_all(root_);
  }

  void Run() { thread_ = std::thread([this] { io_.run(); }); }
  void Stop() {
    asio::post(io_, [this] { server_.Stop(); });
    io_.stop();
    if (thread_.joinable()) thread_.join();
  }
  tcp::endpoint Endpoint() const {
    return {asio::ip::address_v4::loopback(), static_cast<unsigned short>(std::stoi(server_.Origin().substr(17)))};
  }

 private:
  static ShellAssets Assets(const std::filesystem::path& root) {
    std::filesystem::create_directories(root / "host/shell");
    std::ofstream(root / "host/shell/index.html") << "<!doctype html>page";
    return ShellAssets(root);
  }

  std::filesystem::path root_;
  asio::io_context io_;
  HttpServer server_;
  std::thread thread_;
};

// Whether the server has sent something or closed within the time.
bool ReadableWithin(tcp::socket& socket, std::chrono::milliseconds limit) {
  pollfd entry{socket.native_handle(), POLLIN, 0};
  return ::poll(&entry, 1, static_cast<int>(limit.count())) > 0;
}

void SendRequest(tcp::socket& socket) {
  asio::write(socket, asio::buffer(std::string_view("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")));
}

TEST(HttpServerLimitsTest, ConnectionsBeyondTheCapWaitUntilOneCloses) {
  LimitedServer server({.MaxConnections = 2});
  server.Run();
  asio::io_context io;
  std::vector<tcp::socket> held;
  for (int i = 0; i < 2; ++i) {
    held.emplace_back(io).connect(server.Endpoint());
    SendRequest(held.back());
    EXPECT_TRUE(ReadableWithin(held.back(), 3s)) << "connection " << i << " is served";
  }
  tcp::socket third(io);
  third.connect(server.Endpoint());
  SendRequest(third);
  EXPECT_FALSE(ReadableWithin(third, 300ms)) << "a third connection waits";

  held.front().close();
  EXPECT_TRUE(ReadableWithin(third, 3s)) << "and is served once a slot is free";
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
  EXPECT_EQ(error, asio::error::eof);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

// The listening socket of the server at the endpoint, found among the
// process's descriptors.
int ListeningSocketAt(const tcp::endpoint& endpoint) {
  for (int fd = 0; fd < 1024; ++fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    int listening = 0;
    socklen_t flag_size = sizeof listening;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0 && address.sin_family == AF_INET &&
        ntohs(address.sin_port) == endpoint.port() &&
        ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flag_size) == 0 && listening != 0) {
      return fd;
    }
  }
  return -1;
}

// An accept that fails again at once (descriptors ran out, or here the
// listening socket was shut down) must make the server wait between tries,
// not spin and log.
TEST(HttpServerLimitsTest, AcceptFailuresBackOffInsteadOfSpinning) {
  LimitedServer server({.AcceptRetryDelay = 50ms, .MaxAcceptRetryDelay = 200ms});
  std::ostringstream log;
  std::streambuf* original_log = std::clog.rdbuf(log.rdbuf());
  const int listening = ListeningSocketAt(server.Endpoint());
  ASSERT_GE(listening, 0);
  ASSERT_EQ(::shutdown(listening, SHUT_RD), 0);
  server.Run();
  std::this_thread::sleep_for(500ms);
  server.Stop();
  std::clog.rdbuf(original_log);

  std::size_t failures = 0;
  std::istringstream lines(log.str());
  for (std::string line; std::getline(lines, line);) failures += line.find("accept failed") != std::string::npos;
  EXPECT_GE(failures, 1u);
  EXPECT_LE(failures, 8u) << log.str().substr(0, 500);
}

}  // namespace
}  // namespace cantivale::host
