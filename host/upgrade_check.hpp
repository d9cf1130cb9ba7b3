// Decides whether a WebSocket upgrade comes from this run's shell page: it must
// ask for the socket's path (the shell's own, or the camera's), carry the run
// secret in its query and send the Origin of the address printed for the
// user. Anything else is refused.
//
//   UpgradeCheck check{"http://127.0.0.1:8080", secret};
//   UpgradeCheck camera_check{"http://127.0.0.1:8080", secret, kCameraSocketPath};
//   if (check.Verdict(request.target(), request[http::field::origin]) != UpgradeVerdict::Accepted) ...
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace cantivale::host {

enum class UpgradeVerdict { Accepted, NotTheSocketPath, WrongSecret, ForeignOrigin };

// The path of the shell's WebSocket; the secret goes in its query as s=.
inline constexpr std::string_view kSocketPath = "/_shell/ws";
// The path of the camera's frame socket, with the same secret.
inline constexpr std::string_view kCameraSocketPath = "/_shell/camera";

class UpgradeCheck {
 public:
  UpgradeCheck(std::string origin, std::string secret, std::string_view path = kSocketPath)
      : origin_(std::move(origin)), secret_(std::move(secret)), path_(path) {}

  UpgradeVerdict Verdict(std::string_view target, std::string_view origin) const;

 private:
  std::string origin_;
  std::string secret_;
  std::string_view path_;
};

// The reason a refusal is logged with (never the secret).
std::string_view Describe(UpgradeVerdict verdict);

}  // namespace cantivale::host
