/*
 * Builds the printed text of both records by hand, so a member added to a struct appears only once
 * it is added here, through Masked if it is secret.
 */
#include "app/api/device_token_records.hpp"

namespace cantivale::app {

namespace {

// An absent and an empty secret both give empty text, and the fixed stars hide the length of a
// present one.
std::string Masked(const core::Text& secret) { return secret && !secret->empty() ? "***" : std::string(); }

}  // namespace

std::string RecordText(const DeviceTokenRequest& request) {
  return "DeviceTokenRequest { InstallationId = " + core::ToString(request.InstallationId) +
         ", Platform = " + core::ToString(request.Platform) + ", AppVersion = " + core::ToString(request.AppVersion) +
         ", ClientKey = " + Masked(request.ClientKey) + ", DeviceCredential = " + Masked(request.DeviceCredential) +
         " }";
}

std::string RecordText(const DeviceTokenResponse& response) {
  return "DeviceTokenResponse { Token = " + Masked(response.Token) +
         ", ExpiresAt = " + core::ToString(response.ExpiresAt) +
         ", DeviceCredential = " + Masked(response.DeviceCredential) + " }";
}

}  // namespace cantivale::app
