// In-memory secure storage for tests; can be told to refuse writes, as a
// locked keychain or a full disk would.
//
//   auto storage = std::make_shared<FakeSecureStorage>();
//   storage->FailWrites = true;  // Set now throws std::runtime_error
#pragma once

#include <string>

#include "platform/native/secure_storage.hpp"
#include "platform/testing/fake_preferences.hpp"

namespace cantivale::platform {

class FakeSecureStorage : public ISecureStorage {
 public:
  std::optional<std::string> Get(std::string_view key) const override { return entries_.Get(key); }
  void Set(std::string_view key, std::string value) override;
  void Remove(std::string_view key) override { entries_.Remove(key); }

  bool FailWrites = false;

 private:
  FakePreferences entries_;
};

}  // namespace cantivale::platform
