/*
 * Passes writes on to an in-memory store; a refused write throws first and leaves the old entry
 * untouched.
 */
#include "platform/testing/fake_secure_storage.hpp"

#include <stdexcept>

namespace cantivale::platform {

void FakeSecureStorage::Set(std::string_view key, std::string value) {
  if (FailWrites) throw std::runtime_error("The secure storage refused the write.");
  entries_.Set(key, std::move(value));
}

}  // namespace cantivale::platform
