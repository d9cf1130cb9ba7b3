/*
 * Parses one text command into a fault and sets it on the backend. The line is split at its first
 * space into command and rest; for commands that take a number, the rest is split again at its
 * last space. The backend is touched after the whole line has parsed, so a half-valid line leaves
 * the earlier faults in place.
 */
#include "tests/support/fake_backend/control_line.hpp"

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace cantivale::fake_backend {
namespace {

// Ten minutes, or 600000 ms; a line asking for a longer delay is refused.
constexpr int kMaxDelayMilliseconds = 10 * 60 * 1000;

// "PREFIX NUMBER": the prefix and the number, when both are there and the number is in range.
std::optional<std::pair<std::string_view, int>> PrefixAndNumber(std::string_view rest, int min, int max) {
  // Splitting at the last space turns "/api/v1/resolve 3000" into the path and 3000, and lets the
  // prefix itself contain spaces.
  const auto space = rest.rfind(' ');
  if (space == std::string_view::npos || space == 0) return std::nullopt;
  auto number = WholeNumber(rest.substr(space + 1), min, max);
  if (!number) return std::nullopt;
  return std::pair{rest.substr(0, space), *number};
}

// The fault a "command rest" line sets, and for which prefix.
std::optional<std::pair<std::string_view, Fault>> FaultOf(std::string_view command, std::string_view rest) {
  if (command == "malformed") {
    if (rest.empty()) return std::nullopt;
    return std::pair{rest, Fault{.InvalidJson = true}};
  }
  if (command == "fault") {
    auto parsed = PrefixAndNumber(rest, 100, 599);
    if (!parsed) return std::nullopt;
    return std::pair{parsed->first, Fault{.Status = parsed->second}};
  }
  if (command == "delay") {
    auto parsed = PrefixAndNumber(rest, 0, kMaxDelayMilliseconds);
    if (!parsed) return std::nullopt;
    return std::pair{parsed->first, Fault{.Delay = std::chrono::milliseconds(parsed->second)}};
  }
  return std::nullopt;
}

}  // namespace

bool ApplyControlLine(FakeBackend& backend, std::string_view line) {
  if (line == "clear-faults") {
    backend.ClearFaults();
    return true;
  }
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return false;
  auto fault = FaultOf(line.substr(0, space), line.substr(space + 1));
  if (!fault) return false;
  backend.SetFault(std::string(fault->first), fault->second);
  return true;
}

std::optional<int> WholeNumber(std::string_view text, int min, int max) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must consume the whole text, so "12x", an empty text, a leading space or plus sign and
  // a number too large for int all give nothing.
  if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return std::nullopt;
  return value;
}

}  // namespace cantivale::fake_backend
