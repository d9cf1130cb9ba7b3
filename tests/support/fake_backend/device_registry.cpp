/*
 * Issues device credentials and expiring bearer tokens and checks them later. An exchange
 * validates the request, then either recognises the device from its credential or registers a new
 * one, and finally stores a fresh token for that device. Tokens live in a map for lookup and in a
 * queue for age, and both must change together. Authentication then needs nothing but the token
 * map.
 */
#include "tests/support/fake_backend/device_registry.hpp"

#include "core/guid.hpp"
#include "core/text.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace cantivale::fake_backend {
namespace {

constexpr std::string_view kScheme = "Bearer ";

// 32 random bytes as 64 hexadecimal digits.
std::string RandomSecret() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) throw std::runtime_error("no random bytes");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0f];
  }
  return text;
}

// Compares secrets without stopping at the first differing byte.
bool SecretEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes have to match
  // before it runs.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

DeviceRegistry::DeviceRegistry(std::string client_key, std::chrono::seconds token_lifetime)
    : client_key_(std::move(client_key)), token_lifetime_(token_lifetime) {}

TokenExchange DeviceRegistry::Exchange(const TokenRequestBody& request) {
  // Must come first: Check and Register dereference the installation id without testing it.
  if (core::IsNullOrWhiteSpace(request.InstallationId)) return {400, std::nullopt};
  if (!SecretEquals(request.ClientKey.value_or(""), client_key_)) return {403, std::nullopt};

  TokenReplyBody reply;
  std::string device_id;
  // On both paths that go on, device_id is filled in: by Check for a valid credential, by Register
  // for a new device. Only a newly registered device has its credential set in the reply.
  switch (Check(request, device_id)) {
    case Credential::Refused:
      return {403, std::nullopt};
    case Credential::Unknown:
      reply.DeviceCredential = Register(*request.InstallationId, device_id);
      break;
    case Credential::Valid:
      break;
  }
  auto expiry = std::chrono::system_clock::now() + token_lifetime_;
  reply.Token = RandomSecret();
  reply.ExpiresAt = app::json::DateTimeOffset::FromUtc(expiry);
  // Making room before the insert keeps the map at 4096 tokens at most. The map entry is erased
  // first because its key is read from the front of the queue.
  if (tokens_.size() == TokenCapacity) {
    tokens_.erase(token_order_.front());
    token_order_.pop_front();
  }
  tokens_.insert_or_assign(*reply.Token, Token{device_id, expiry});
  token_order_.push_back(*reply.Token);
  return {200, reply};
}

std::optional<std::string> DeviceRegistry::Authenticate(std::string_view authorization) const {
  if (!authorization.starts_with(kScheme)) return std::nullopt;
  auto token = tokens_.find(authorization.substr(kScheme.size()));
  // A token is already invalid at its exact expiry time. Expired entries are not removed here;
  // they stay until newer tokens push them out.
  if (token == tokens_.end() || token->second.Expiry <= std::chrono::system_clock::now()) return std::nullopt;
  return token->second.DeviceId;
}

void DeviceRegistry::ExpireAllTokens() {
  // The entries are kept and just given the earliest possible expiry, so the map and the age queue
  // still hold the same tokens.
  for (auto& [value, token] : tokens_) token.Expiry = std::chrono::system_clock::time_point::min();
}

DeviceRegistry::Credential DeviceRegistry::Check(const TokenRequestBody& request, std::string& device_id) const {
  if (!request.DeviceCredential) return Credential::Unknown;
  std::string_view credential = *request.DeviceCredential;
  // A credential reads "device id.secret", as Register builds it. A missing one, one without a dot
  // or one with an unregistered id is Unknown and leads to a new registration; a registered id
  // with the wrong secret or another installation is Refused.
  auto dot = credential.find('.');
  if (dot == std::string_view::npos) return Credential::Unknown;
  auto device = devices_.find(credential.substr(0, dot));
  if (device == devices_.end()) return Credential::Unknown;
  if (!SecretEquals(credential.substr(dot + 1), device->second.Secret) ||
      device->second.InstallationId != *request.InstallationId) {
    return Credential::Refused;
  }
  device_id = device->first;
  return Credential::Valid;
}

std::string DeviceRegistry::Register(const std::string& installation_id, std::string& device_id) {
  device_id = core::GuidTextN(core::NewGuid());
  std::string secret = RandomSecret();
  devices_.insert_or_assign(device_id, Device{secret, installation_id});
  return device_id + "." + secret;
}

}  // namespace cantivale::fake_backend
