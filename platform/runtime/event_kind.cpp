/*
 * Maps event kinds to their DOM names and back through one table indexed by the enum's value, so
 * kNames must keep EventKind's order.
 */
#include "platform/runtime/event_kind.hpp"

#include <array>

namespace cantivale::platform {

namespace {
constexpr std::array<std::string_view, 3> kNames = {"click", "input", "change"};
}

std::string_view EventName(EventKind kind) { return kNames[static_cast<std::size_t>(kind)]; }

std::optional<EventKind> ParseEventName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<EventKind>(i);
  }
  return std::nullopt;
}

}  // namespace cantivale::platform
