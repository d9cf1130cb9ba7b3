// Any text a page may send: no crash, and what is read is well formed (a
// handler id of digits, an address inside the app).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <variant>

#include "fuzz/fuzz_check.hpp"
#include "host/page_message.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto message = cantivale::host::ParsePageMessage(text);
  if (!message) return 0;
  std::visit(
      [](const auto& m) {
        using Message = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<Message, cantivale::host::PageEvent>) {
          FUZZ_CHECK(!m.HandlerId.empty() && m.HandlerId.find_first_not_of("0123456789") == std::string::npos,
                     "a handler id is digits");
        } else if constexpr (std::is_same_v<Message, cantivale::host::PageLocation>) {
          FUZZ_CHECK(m.Address.starts_with('/') && !m.Address.starts_with("//") && !m.Address.starts_with("/\\"),
                     "an address stays inside the app");
        }
      },
      *message);
  return 0;
}
