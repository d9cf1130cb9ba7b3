/*
 * Strips secrets from a request before it is stored and keeps the latest requests behind a mutex.
 * RedactedRequest builds the entry and ReceivedRequests::Add stores it. Copy hands out a snapshot
 * that later requests do not change.
 */
#include "tests/support/fake_backend/request_log.hpp"

#include "core/text.hpp"
#include "tests/support/fake_backend/api_routes.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace cantivale::fake_backend {
namespace {

constexpr std::string_view kRedacted = "<redacted>";

bool IsSecretMember(std::string_view name) {
  return core::EqualsOrdinalIgnoreCase(name, "clientKey") || core::EqualsOrdinalIgnoreCase(name, "deviceCredential");
}

std::string RedactTokenRequestBody(const std::string& body) {
  boost::system::error_code ec;
  boost::json::value json = boost::json::parse(body, ec);
  // Secrets cannot be located in a body that is not a JSON object, so all of it is replaced.
  if (ec || !json.is_object()) return std::string(kRedacted);
  for (auto& member : json.get_object()) {
    // A null stays null, so the log still shows that the member came without a value.
    if (IsSecretMember(member.key()) && !member.value().is_null()) member.value() = kRedacted;
  }
  return boost::json::serialize(json);
}

// "Bearer abc" becomes "Bearer".
std::string RedactAuthorization(const std::string& value) { return value.substr(0, value.find(' ')); }

}  // namespace

std::optional<std::string> LoggedRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    if (core::EqualsOrdinalIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

LoggedRequest RedactedRequest(std::string verb, std::string target,
                              std::vector<std::pair<std::string, std::string>> headers, std::string body) {
  for (auto& [name, value] : headers) {
    if (core::EqualsOrdinalIgnoreCase(name, "Authorization")) value = RedactAuthorization(value);
  }
  // Must run before target is moved below. The prefix test also covers the path with a query
  // string.
  if (target.starts_with(kDeviceTokenPath)) body = RedactTokenRequestBody(body);
  return LoggedRequest{std::move(verb), std::move(target), std::move(headers), std::move(body)};
}

void ReceivedRequests::Add(LoggedRequest request) {
  std::lock_guard lock(mutex_);
  // Makes room first, so the deque never holds more than Capacity entries.
  if (requests_.size() == Capacity) requests_.pop_front();
  requests_.push_back(std::move(request));
}

std::vector<LoggedRequest> ReceivedRequests::Copy() const {
  std::lock_guard lock(mutex_);
  return {requests_.begin(), requests_.end()};
}

void ReceivedRequests::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

}  // namespace cantivale::fake_backend
