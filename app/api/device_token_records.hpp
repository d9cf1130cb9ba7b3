// The device-token exchange's request and reply bodies. Both carry secrets
// (the client key, the device credential, the token), so their text form
// shows "***" in place of every secret that is present: a record that ends
// up in a log or a test failure message gives nothing away.
//
//   core::ToString(request)
//   // "DeviceTokenRequest { InstallationId = 9b0c..., Platform = ios, AppVersion = 1.0.0,
//   //   ClientKey = ***, DeviceCredential =  }"
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "app/json/date_time_offset.hpp"
#include "core/record.hpp"

namespace cantivale::app {

struct DeviceTokenRequest {
  core::Text InstallationId;
  core::Text Platform;
  core::Text AppVersion;
  core::Text ClientKey;
  core::Text DeviceCredential;
  bool operator==(const DeviceTokenRequest&) const = default;
};
// Reflection for the JSON form and the hash; the text form is below, not the
// generic one, which would print the secrets.
BOOST_DESCRIBE_STRUCT(DeviceTokenRequest, (), (InstallationId, Platform, AppVersion, ClientKey, DeviceCredential))
inline constexpr std::string_view RecordName(const DeviceTokenRequest*) { return "DeviceTokenRequest"; }

struct DeviceTokenResponse {
  core::Text Token;
  // Absent when the reply has none; such a reply is refused.
  std::optional<json::DateTimeOffset> ExpiresAt;
  core::Text DeviceCredential;
  bool operator==(const DeviceTokenResponse&) const = default;
};
BOOST_DESCRIBE_STRUCT(DeviceTokenResponse, (), (Token, ExpiresAt, DeviceCredential))
inline constexpr std::string_view RecordName(const DeviceTokenResponse*) { return "DeviceTokenResponse"; }

std::ostream& operator<<(std::ostream& os, const DeviceTokenRequest& request);
std::ostream& operator<<(std::ostream& os, const DeviceTokenResponse& response);

}  // namespace cantivale::app

namespace cantivale::core {

// The masked text forms; found in place of the generic one by every call of
// core::ToString that sees this header.
std::string ToString(const app::DeviceTokenRequest& request);
std::string ToString(const app::DeviceTokenResponse& response);

}  // namespace cantivale::core
