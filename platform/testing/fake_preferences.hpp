// In-memory preferences for tests; counts writes so a test can tell that a
// value was stored once.
//
//   auto prefs = std::make_shared<FakePreferences>();
//   prefs->Set("k", "v");
//   EXPECT_EQ(prefs->WriteCount(), 1);
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/native/preferences.hpp"

namespace cantivale::platform {

class FakePreferences : public IPreferences {
 public:
  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string value) override;
  void Remove(std::string_view key) override;
  bool ContainsKey(std::string_view key) const override;

  // Calls of Set and Remove so far.
  int WriteCount() const { return write_count_; }

 private:
  std::map<std::string, std::string, std::less<>> entries_;
  int write_count_ = 0;
};

}  // namespace cantivale::platform
