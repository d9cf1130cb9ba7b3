// Which backend base addresses the app talks to: https to any host, or plain
// http only to this machine (127.0.0.0/8, ::1, localhost) for tests and the
// fake backend. Anything else — a relative address, another scheme, http to a
// remote host — is not used, so no device token or credential ever travels
// unencrypted over a network.
//
//   ServerUrlPolicy::IsAllowed("https://api.example.org");  // true
//   ServerUrlPolicy::IsAllowed("http://10.0.0.5:8787");     // false
#pragma once

#include <string_view>

namespace cantivale::app {

struct ServerUrlPolicy {
  static bool IsAllowed(std::string_view url);
};

}  // namespace cantivale::app
