// fake-backend: serves the backend REST API on 127.0.0.1 with the fictional
// catalogue until interrupted, for running the app on this machine. Tests
// that run it as a program switch faults by lines on its standard input
// (control_line.hpp):
//
//   fault /api/v1/catalog/facets 500     requests starting so get status 500
//   delay /api/v1/resolve 3000           ... are answered 3 s late
//   malformed /api/v1/songs?             ... get a body that is not JSON
//   clear-faults                         every request is served again
#include "tests/support/fake_backend/control_line.hpp"
#include "tests/support/fake_backend/fake_backend.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using cantivale::fake_backend::ApplyControlLine;
using cantivale::fake_backend::FakeBackend;
using cantivale::fake_backend::FakeBackendOptions;
using cantivale::fake_backend::WholeNumber;

// The defaults quoted here are plain text: 8787 must match ParseArguments, while 2 and 3600 must
// match FakeBackendOptions.
constexpr std::string_view kUsage =
    "Usage: fake-backend [options]\n"
    "Serves the Cantivale backend API on 127.0.0.1 with a fictional catalogue.\n"
    "\n"
    "  --port N              port to listen on (default 8787, 0 picks a free one)\n"
    "  --client-key KEY      client key device-token requests must carry\n"
    "                        (default: $CANTIVALE_CLIENT_KEY, else the empty key;\n"
    "                        the app as built here sends cantivale-dev-client)\n"
    "  --pending-polls N     resolve requests answered Pending before Ready (default 2)\n"
    "  --token-lifetime S    device-token lifetime in seconds (default 3600)\n"
    "  --catalog FILE        catalogue file (default: the one in the source tree)\n"
    "  --help                show this text\n"
    "\n"
    "Lines on standard input switch faults for the requests whose path and query\n"
    "start with PREFIX; a line for a prefix replaces the earlier one:\n"
    "  fault PREFIX STATUS   answer with STATUS and a small JSON error\n"
    "  delay PREFIX MS       answer as usual, MS milliseconds late\n"
    "  malformed PREFIX      answer 200 with a body that is not JSON\n"
    "  clear-faults          serve every request as usual again\n";

// The options of the command line, or nothing after printing why not.
std::optional<FakeBackendOptions> ParseArguments(int argc, char** argv) {
  FakeBackendOptions options;
  // Replaces the struct's default of 0, which would pick a port that a client cannot know
  // beforehand.
  options.Port = 8787;
  // Read before the arguments, so that --client-key overrides the environment.
  if (const char* key = std::getenv("CANTIVALE_CLIENT_KEY")) options.ClientKey = key;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Tested before the check for a value, because this option takes none.
    if (name == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "fake-backend: " << (name.starts_with("--") ? "missing value for " : "unknown argument ") << name
                << "\n"
                << kUsage;
      return std::nullopt;
    }
    std::string_view value = argv[++i];
    std::optional<int> number;
    // number is assigned inside the conditions. When WholeNumber returns nothing, the chain falls
    // through to the last branch, so a bad value and an unknown name share one message.
    if (name == "--port" && (number = WholeNumber(value, 0, std::numeric_limits<std::uint16_t>::max()))) {
      options.Port = static_cast<std::uint16_t>(*number);
    } else if (name == "--pending-polls" && (number = WholeNumber(value, 0, 1000))) {
      options.PendingPolls = *number;
    } else if (name == "--token-lifetime" && (number = WholeNumber(value, 1, std::numeric_limits<int>::max()))) {
      options.TokenLifetime = std::chrono::seconds(*number);
    } else if (name == "--client-key") {
      options.ClientKey = value;
    } else if (name == "--catalog") {
      options.CatalogPath = value;
    } else {
      std::cerr << "fake-backend: invalid argument " << name << " " << value << "\n" << kUsage;
      return std::nullopt;
    }
  }
  return options;
}

// Reads control lines from standard input until it closes.
boost::asio::awaitable<void> ReadControlLines(FakeBackend& backend) {
  // The stream descriptor closes what it owns, so it gets a duplicate and standard input itself
  // stays open. If that fails, for example because standard input is closed, the server runs on
  // without control lines.
  int descriptor = ::dup(STDIN_FILENO);
  if (descriptor < 0) co_return;
  boost::asio::posix::stream_descriptor input(co_await boost::asio::this_coro::executor, descriptor);
  // Outlives each read, since async_read_until may take in bytes past the newline, which belong to
  // the next line.
  std::string buffer;
  for (;;) {
    auto [error, length] = co_await boost::asio::async_read_until(input, boost::asio::dynamic_buffer(buffer), '\n',
                                                                  boost::asio::as_tuple(boost::asio::use_awaitable));
    // End of input also arrives as an error, so a last line without a newline is not applied. The
    // server keeps running, because the signal wait still gives signals_context work.
    if (error) co_return;
    // length counts the newline: for clear-faults it is 13, and the line is the first 12
    // characters.
    std::string line = buffer.substr(0, length - 1);
    buffer.erase(0, length);
    if (!ApplyControlLine(backend, line)) std::cerr << "fake-backend: unknown control line: " << line << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseArguments(argc, argv);
  // Exit status 2 means a bad command line; 1, below, means an exception ended the server.
  if (!options) return 2;
  // Runs on the server's thread; endl flushes each line, so a program reading the output through a
  // pipe gets it at once.
  options->AccessLog = [](std::string_view line) { std::cout << line << std::endl; };
  try {
    FakeBackend backend(std::move(*options));
    backend.Start();
    // Printed after Start, because with --port 0 the port is not known before.
    std::cout << "Fake backend listening on " << backend.BaseAddress() << std::endl;

    // Declared after backend, so it is destroyed first, along with a ReadControlLines coroutine
    // that still refers to backend.
    boost::asio::io_context signals_context;
    boost::asio::signal_set signals(signals_context, SIGINT, SIGTERM);
    // run would otherwise go on waiting for standard input; stop makes it return, and leaving the
    // block destroys backend.
    signals.async_wait([&](const boost::system::error_code&, int) { signals_context.stop(); });
    boost::asio::co_spawn(signals_context, ReadControlLines(backend), boost::asio::detached);
    signals_context.run();
  } catch (const std::exception& error) {
    std::cerr << "fake-backend: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
