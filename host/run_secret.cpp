#include "host/run_secret.hpp"

#include <array>
#include <iterator>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <boost/algorithm/hex.hpp>

namespace cantivale::host {

std::string NewRunSecret() {
  std::array<unsigned char, 32> bytes{};
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("the system's random generator failed");
  }
  std::string text;
  boost::algorithm::hex_lower(bytes.begin(), bytes.end(), std::back_inserter(text));
  return text;
}

bool SecretMatches(std::string_view expected, std::string_view offered) {
  // The length of the secret is fixed and public, so only the contents need
  // the constant-time comparison.
  return offered.size() == expected.size() && !expected.empty() &&
         CRYPTO_memcmp(expected.data(), offered.data(), expected.size()) == 0;
}

}  // namespace cantivale::host
