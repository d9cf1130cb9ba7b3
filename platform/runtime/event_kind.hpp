// The element events a render tree can bind: a click, an input (the live value
// while the user types) and a change (the committed value). Their names are
// the DOM event names the browser host listens for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace cantivale::platform {

enum class EventKind : std::uint8_t { Click, Input, Change };

// The kind's bit in an element's per-event flags.
constexpr std::uint8_t EventBit(EventKind kind) {
  return static_cast<std::uint8_t>(1u << static_cast<unsigned>(kind));
}

// "click", "input", "change".
std::string_view EventName(EventKind kind);

// The kind named by a DOM event name, or nothing for any other name.
std::optional<EventKind> ParseEventName(std::string_view name);

}  // namespace cantivale::platform
