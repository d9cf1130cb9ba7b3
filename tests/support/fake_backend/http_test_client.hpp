// A blocking one-request HTTP client for tests that talk to the fake backend
// directly, without the app's backend client.
//
//   HttpReply reply = SendHttp(backend.Port(), "GET", "/api/v1/ad-settings", "", "Bearer " + token);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cantivale::fake_backend {

struct HttpReply {
  int Status = 0;
  std::string Body;
};

// Sends one request to 127.0.0.1:port on a new connection. Throws
// boost::system::system_error when the connection fails or closes without a reply.
HttpReply SendHttp(std::uint16_t port, std::string_view verb, std::string_view target, std::string_view body = {},
                   std::string_view authorization = {});

}  // namespace cantivale::fake_backend
