// Faults a test switches on for the requests whose target (path and query)
// begins with a given text; the longest matching prefix wins. A fault with
// only a delay (or a hold) delays the normal reply.
//
//   backend.SetFault("/api/v1/songs?", Fault{.Status = 500});
//   backend.SetFault("/api/v1/resolve", Fault{.Delay = std::chrono::seconds(3)});
//   backend.SetFault("/api/v1/ad-settings", Fault{.Drop = true});
//   backend.SetFault("/api/v1/reports/opened-link", Fault{.Hold = hold});   // until hold->Release()
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/fake_backend/reply_hold.hpp"

namespace cantivale::fake_backend {

struct Fault {
  // Reply with this status and a small JSON error body.
  std::optional<int> Status{};
  // Wait this long before replying (or dropping).
  std::chrono::milliseconds Delay{0};
  // Wait until the hold is released before replying (or dropping).
  std::shared_ptr<ReplyHold> Hold{};
  // Reply 200 with a body that is not JSON.
  bool InvalidJson = false;
  // Reply 200 with the body "null".
  bool JsonNull = false;
  // Reply 200 with this body (a reply the real server would not send).
  std::optional<std::string> Body{};
  // Reply 204 without a body.
  bool NoContent = false;
  // Close the connection without a reply.
  bool Drop = false;
};

// Thread-safe: tests set faults while the server thread reads them.
class FaultTable {
 public:
  void Set(std::string target_prefix, Fault fault);
  void Clear();
  std::optional<Fault> Find(std::string_view target) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Fault, std::less<>> faults_;
};

}  // namespace cantivale::fake_backend
