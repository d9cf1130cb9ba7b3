/*
 * Keeps the entries in an ordered map and counts the calls that write.
 */
#include "platform/testing/fake_preferences.hpp"

namespace cantivale::platform {

std::optional<std::string> FakePreferences::Get(std::string_view key) const {
  // The map's transparent comparator allows a search by string_view without building a string.
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void FakePreferences::Set(std::string_view key, std::string value) {
  ++write_count_;
  entries_.insert_or_assign(std::string(key), std::move(value));
}

void FakePreferences::Remove(std::string_view key) {
  // Counted even when the key is absent.
  ++write_count_;
  entries_.erase(std::string(key));
}

bool FakePreferences::ContainsKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

}  // namespace cantivale::platform
