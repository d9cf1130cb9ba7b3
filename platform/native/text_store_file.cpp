/*
 * Loads the readable entries into memory once, so lookups never touch the disk, while a change
 * rewrites the whole file. Set and Remove edit a copy of the entries and hand it to Commit, which
 * adopts it only once the file holds it. A flag set at load makes the first commit rename a
 * damaged file before writing.
 */
#include "platform/native/text_store_file.hpp"

#include <stdexcept>
#include <string>

#include "platform/native/atomic_file.hpp"
#include "platform/native/text_entries.hpp"

namespace cantivale::platform {

namespace {

// The first free name of the form "<file>.unreadable", "<file>.unreadable-2", ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::filesystem::path aside = file.string() + ".unreadable";
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = file.string() + ".unreadable-" + std::to_string(n);
  return aside;
}

}  // namespace

TextStoreFile::TextStoreFile(std::filesystem::path file) : file_(std::move(file)) {
  RemoveLeftoverTemporaryFiles(file_);
  if (auto content = ReadWholeFile(file_)) {
    ParsedTextEntries parsed = ParseTextEntries(*content);
    entries_ = std::move(parsed.Entries);
    // Stays false for a missing file, which leaves Commit nothing to rename.
    keep_aside_ = !parsed.Whole;
  }
}

std::optional<std::string> TextStoreFile::Get(std::string_view key) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

bool TextStoreFile::ContainsKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void TextStoreFile::Set(std::string_view key, std::string value) {
  if (!IsValidUtf8(key) || !IsValidUtf8(value)) {
    throw std::invalid_argument("a stored key or value must be valid UTF-8 text");
  }
  Entries changed = entries_;
  changed.insert_or_assign(std::string(key), std::move(value));
  Commit(std::move(changed));
}

void TextStoreFile::Remove(std::string_view key) {
  auto found = entries_.find(key);
  // An absent key causes no write, so a damaged file stays where it is.
  if (found == entries_.end()) return;
  Entries changed = entries_;
  changed.erase(std::string(key));
  Commit(std::move(changed));
}

void TextStoreFile::Commit(Entries changed) {
  // Serialized before the rename, so a throw here leaves the old file in place.
  const std::string content = SerializeTextEntries(changed);
  if (keep_aside_) {
    std::filesystem::rename(file_, AsideName(file_));
    // Cleared before the write: if that fails, a retry must not rename the file again.
    keep_aside_ = false;
  }
  try {
    WriteFileAtomically(file_, content);
  } catch (...) {
    // The write can fail after the file was replaced (flushing the folder):
    // the entries follow whatever the file now holds.
    if (ReadWholeFile(file_) == content) entries_ = std::move(changed);
    throw;
  }
  entries_ = std::move(changed);
}

}  // namespace cantivale::platform
