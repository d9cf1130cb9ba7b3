// Texts by key, kept in memory and in one file (a JSON object) that is
// replaced atomically on every change and readable only by its owner. The
// file-backed preferences and secure storage each keep their entries in one.
//
//   TextStoreFile store(folder / "preferences.json");  // missing or unreadable: empty
//   store.Set("theme", "dark");                          // written before it returns
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/native/text_entries.hpp"

namespace cantivale::platform {

class TextStoreFile {
 public:
  // Reads the file; content that is missing, not JSON or not an object gives
  // no entries, and members whose value is not a text, or whose key or value
  // is not UTF-8, are skipped. Temporary files that interrupted writes of
  // this store left in its folder are removed.
  explicit TextStoreFile(std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) const;
  bool ContainsKey(std::string_view key) const;
  // Set and Remove write the file first and change the entries as the file
  // now reads; a failed write throws std::system_error. A key or value that
  // is not valid UTF-8 throws std::invalid_argument and changes nothing.
  void Set(std::string_view key, std::string value);
  void Remove(std::string_view key);

 private:
  using Entries = TextEntries;
  void Commit(Entries changed);

  std::filesystem::path file_;
  Entries entries_;
};

}  // namespace cantivale::platform
