// What the fake backend received, for tests to read: every request's verb,
// target, headers and body, with the secrets taken out (the Authorization
// header keeps only its scheme; the device-token body's client key and
// device credential read "<redacted>" when present).
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cantivale::fake_backend {

struct LoggedRequest {
  std::string Verb;
  // Path and query as sent.
  std::string Target;
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;

  // The first header of that name (ignoring case), if any.
  std::optional<std::string> Header(std::string_view name) const;
};

// Builds the logged form of a request, taking its secrets out.
LoggedRequest RedactedRequest(std::string verb, std::string target,
                              std::vector<std::pair<std::string, std::string>> headers, std::string body);

// The latest requests, oldest first; once full, each new one pushes the
// oldest out. Thread-safe: the server thread adds, tests copy.
class ReceivedRequests {
 public:
  static constexpr std::size_t Capacity = 10000;

  void Add(LoggedRequest request);
  std::vector<LoggedRequest> Copy() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<LoggedRequest> requests_;
};

}  // namespace cantivale::fake_backend
