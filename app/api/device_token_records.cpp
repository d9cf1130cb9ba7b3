#include "app/api/device_token_records.hpp"

namespace cantivale::app {

namespace {

std::string Masked(const core::Text& secret) { return secret && !secret->empty() ? "***" : std::string(); }

}  // namespace

std::ostream& operator<<(std::ostream& os, const DeviceTokenRequest& request) { return os << core::ToString(request); }

std::ostream& operator<<(std::ostream& os, const DeviceTokenResponse& response) {
  return os << core::ToString(response);
}

}  // namespace cantivale::app

namespace cantivale::core {

std::string ToString(const app::DeviceTokenRequest& request) {
  return "DeviceTokenRequest { InstallationId = " + ToString(request.InstallationId) +
         ", Platform = " + ToString(request.Platform) + ", AppVersion = " + ToString(request.AppVersion) +
         ", ClientKey = " + app::Masked(request.ClientKey) +
         ", DeviceCredential = " + app::Masked(request.DeviceCredential) + " }";
}

std::string ToString(const app::DeviceTokenResponse& response) {
  return "DeviceTokenResponse { Token = " + app::Masked(response.Token) +
         ", ExpiresAt = " + ToString(response.ExpiresAt) +
         ", DeviceCredential = " + app::Masked(response.DeviceCredential) + " }";
}

}  // namespace cantivale::core
