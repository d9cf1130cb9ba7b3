// The fake backend's device-token exchange: checks the client key, issues a
// device credential on an installation's first exchange, hands out tokens
// that expire, and tells which device a bearer token belongs to.
// Not thread-safe: the API serialises calls.
//
//   auto exchange = registry.Exchange(body);   // 200 with a reply, 400 or 403
//   registry.Authenticate("Bearer " + token);  // the device id, or nothing
#pragma once

#include "app/json/date_time_offset.hpp"
#include "core/record.hpp"

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cantivale::fake_backend {

// The wire form of the device-token request and reply (docs/backend-api.md),
// kept apart from the app's records so the fake checks what the app sends.
struct TokenRequestBody {
  core::Text InstallationId;
  core::Text Platform;
  core::Text AppVersion;
  core::Text ClientKey;
  core::Text DeviceCredential;
  bool operator==(const TokenRequestBody&) const = default;
};
CANTIVALE_RECORD(TokenRequestBody, (InstallationId, Platform, AppVersion, ClientKey, DeviceCredential))

struct TokenReplyBody {
  core::Text Token;
  app::json::DateTimeOffset ExpiresAt;
  core::Text DeviceCredential;
  bool operator==(const TokenReplyBody&) const = default;
};
CANTIVALE_RECORD(TokenReplyBody, (Token, ExpiresAt, DeviceCredential))

struct TokenExchange {
  int Status = 200;
  std::optional<TokenReplyBody> Reply;
};

class DeviceRegistry {
 public:
  // The most tokens kept at once; a new one beyond it ends the oldest.
  static constexpr std::size_t TokenCapacity = 4096;

  DeviceRegistry(std::string client_key, std::chrono::seconds token_lifetime);

  TokenExchange Exchange(const TokenRequestBody& request);

  // The device id of a valid "Bearer <token>" header value.
  std::optional<std::string> Authenticate(std::string_view authorization) const;

  void ExpireAllTokens();

 private:
  struct Device {
    std::string Secret;
    std::string InstallationId;
  };
  struct Token {
    std::string DeviceId;
    std::chrono::system_clock::time_point Expiry;
  };

  enum class Credential { Unknown, Valid, Refused };
  // Sets `device_id` for a valid credential.
  Credential Check(const TokenRequestBody& request, std::string& device_id) const;
  // A new device for the installation; its credential.
  std::string Register(const std::string& installation_id, std::string& device_id);

  std::string client_key_;
  std::chrono::seconds token_lifetime_;
  std::map<std::string, Device, std::less<>> devices_;
  std::map<std::string, Token, std::less<>> tokens_;
  // The tokens of tokens_, oldest first.
  std::deque<std::string> token_order_;
};

}  // namespace cantivale::fake_backend
