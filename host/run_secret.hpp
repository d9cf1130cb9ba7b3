// The per-run secret that the shell page must present to open its WebSocket.
// It is made fresh from the system's CSPRNG each time app-host starts, shown
// once in the address printed for the user, and never logged.
//
//   const std::string secret = NewRunSecret();
//   if (!SecretMatches(secret, offered)) refuse();
#pragma once

#include <string>
#include <string_view>

namespace cantivale::host {

// 32 random bytes as 64 lower-case hex digits.
std::string NewRunSecret();

// Compares in time that does not depend on where the texts differ.
bool SecretMatches(std::string_view expected, std::string_view offered);

}  // namespace cantivale::host
