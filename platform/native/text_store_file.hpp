// Texts by key, kept in memory and in one file (a JSON object) that is
// replaced atomically on every change and readable only by its owner. The
// file-backed preferences and secure storage each keep their entries in one.
//
//   TextStoreFile store(folder / "preferences.json");  // missing: empty; damaged: what can be read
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
  // Reads the file; a missing file gives no entries. Of content that cannot
  // be read whole (not JSON, cut short, members whose value is not a text or
  // whose key or value is not UTF-8) every member that can be read is kept,
  // and the first write moves the file aside, to "<file>.unreadable" (or
  // "-2", "-3", ... after it), instead of replacing it. Temporary files that
  // interrupted writes of this store left in its folder are removed.
  explicit TextStoreFile(std::filesystem::path file);

  std::optional<std::string> Get(std::string_view key) const;
  bool ContainsKey(std::string_view key) const;
  // Set and Remove write the file first and change the entries as the file
  // now reads; a failed write (or move aside) throws std::system_error. A key or value that
  // is not valid UTF-8 throws std::invalid_argument and changes nothing.
  void Set(std::string_view key, std::string value);
  void Remove(std::string_view key);

 private:
  using Entries = TextEntries;
  void Commit(Entries changed);

  std::filesystem::path file_;
  Entries entries_;
  // The file holds more than the entries: keep it before the first write.
  bool keep_aside_ = false;
};

}  // namespace cantivale::platform
