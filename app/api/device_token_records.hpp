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
CANTIVALE_RECORD(DeviceTokenRequest, (InstallationId, Platform, AppVersion, ClientKey, DeviceCredential))

struct DeviceTokenResponse {
  core::Text Token;
  // Absent when the reply has none; such a reply is refused.
  std::optional<json::DateTimeOffset> ExpiresAt;
  core::Text DeviceCredential;
  bool operator==(const DeviceTokenResponse&) const = default;
};
CANTIVALE_RECORD(DeviceTokenResponse, (Token, ExpiresAt, DeviceCredential))

// The masked text forms, which core::ToString finds in place of the generic
// one however the record is printed.
std::string RecordText(const DeviceTokenRequest& request);
std::string RecordText(const DeviceTokenResponse& response);

}  // namespace cantivale::app
