// Decides whether a WebSocket upgrade comes from this run's shell page: it must
// ask for the shell's socket path, carry the run secret in its query and send
// the Origin of the address printed for the user. Anything else is refused.
//
//   UpgradeCheck check{"http://127.0.0.1:8080", secret};
//   if (check.Verdict(request.target(), request[http::field::origin]) != UpgradeVerdict::Accepted) ...
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace cantivale::host {

enum class UpgradeVerdict { Accepted, NotTheSocketPath, WrongSecret, ForeignOrigin };

// The path of the shell's WebSocket; the secret goes in its query as s=.
inline constexpr std::string_view kSocketPath = "/_shell/ws";

class UpgradeCheck {
 public:
  UpgradeCheck(std::string origin, std::string secret)
      : origin_(std::move(origin)), secret_(std::move(secret)) {}

  UpgradeVerdict Verdict(std::string_view target, std::string_view origin) const;

 private:
  std::string origin_;
  std::string secret_;
};

// The reason a refusal is logged with (never the secret).
std::string_view Describe(UpgradeVerdict verdict);

}  // namespace cantivale::host
