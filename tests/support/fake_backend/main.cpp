// fake-backend: serves the backend REST API on 127.0.0.1 with the fictional
// catalogue until interrupted, for running the app on this machine. Tests
// that run it as a program switch faults by lines on its standard input:
//
//   fault /api/v1/catalog/facets 500     requests starting so get status 500
//   clear-faults                         every request is served again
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

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using cantivale::fake_backend::FakeBackend;
using cantivale::fake_backend::FakeBackendOptions;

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
    "Lines on standard input switch faults: 'fault PREFIX STATUS' answers the\n"
    "requests whose path and query start with PREFIX with STATUS;\n"
    "'clear-faults' ends every fault.\n";

std::optional<int> Number(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

// The options of the command line, or nothing after printing why not.
std::optional<FakeBackendOptions> ParseArguments(int argc, char** argv) {
  FakeBackendOptions options;
  options.Port = 8787;
  if (const char* key = std::getenv("CANTIVALE_CLIENT_KEY")) options.ClientKey = key;
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    if (name == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "fake-backend: " << (name.starts_with("--") ? "missing value for " : "unknown argument ") << name
                << "\n" << kUsage;
      return std::nullopt;
    }
    std::string_view value = argv[++i];
    std::optional<int> number;
    if (name == "--port" && (number = Number(value, 0, std::numeric_limits<std::uint16_t>::max()))) {
      options.Port = static_cast<std::uint16_t>(*number);
    } else if (name == "--pending-polls" && (number = Number(value, 0, 1000))) {
      options.PendingPolls = *number;
    } else if (name == "--token-lifetime" && (number = Number(value, 1, std::numeric_limits<int>::max()))) {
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

// Applies one control line; false when it is none.
bool ApplyControl(FakeBackend& backend, std::string_view line) {
  if (line == "clear-faults") {
    backend.ClearFaults();
    return true;
  }
  constexpr std::string_view kFault = "fault ";
  if (!line.starts_with(kFault)) return false;
  line.remove_prefix(kFault.size());
  auto space = line.rfind(' ');
  if (space == std::string_view::npos) return false;
  auto status = Number(line.substr(space + 1), 100, 599);
  if (!status) return false;
  cantivale::fake_backend::Fault fault;
  fault.Status = *status;
  backend.SetFault(std::string(line.substr(0, space)), fault);
  return true;
}

// Reads control lines from standard input until it closes.
boost::asio::awaitable<void> ReadControlLines(FakeBackend& backend) {
  int descriptor = ::dup(STDIN_FILENO);
  if (descriptor < 0) co_return;
  boost::asio::posix::stream_descriptor input(co_await boost::asio::this_coro::executor, descriptor);
  std::string buffer;
  for (;;) {
    auto [error, length] = co_await boost::asio::async_read_until(
        input, boost::asio::dynamic_buffer(buffer), '\n', boost::asio::as_tuple(boost::asio::use_awaitable));
    if (error) co_return;
    std::string line = buffer.substr(0, length - 1);
    buffer.erase(0, length);
    if (!ApplyControl(backend, line)) std::cerr << "fake-backend: unknown control line: " << line << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto options = ParseArguments(argc, argv);
  if (!options) return 2;
  options->AccessLog = [](std::string_view line) { std::cout << line << std::endl; };
  try {
    FakeBackend backend(std::move(*options));
    backend.Start();
    std::cout << "Fake backend listening on " << backend.BaseAddress() << std::endl;

    boost::asio::io_context signals_context;
    boost::asio::signal_set signals(signals_context, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { signals_context.stop(); });
    boost::asio::co_spawn(signals_context, ReadControlLines(backend), boost::asio::detached);
    signals_context.run();
  } catch (const std::exception& error) {
    std::cerr << "fake-backend: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
