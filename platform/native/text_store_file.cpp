#include "platform/native/text_store_file.hpp"

#include <stdexcept>

#include <boost/json.hpp>
#include <boost/locale/utf.hpp>

#include "platform/native/atomic_file.hpp"

namespace cantivale::platform {

namespace {

bool IsValidUtf8(std::string_view text) {
  namespace utf = boost::locale::utf;
  for (auto at = text.begin(); at != text.end();) {
    utf::code_point c = utf::utf_traits<char>::decode(at, text.end());
    if (c == utf::illegal || c == utf::incomplete) return false;
  }
  return true;
}

}  // namespace

TextStoreFile::TextStoreFile(std::filesystem::path file) : file_(std::move(file)) {
  RemoveLeftoverTemporaryFiles(file_);
  auto content = ReadWholeFile(file_);
  if (!content) return;
  // Read past bytes that are not UTF-8, so that one such entry (written by an
  // older version) costs only itself, not the whole store.
  boost::json::parse_options options;
  options.allow_invalid_utf8 = true;
  boost::system::error_code error;
  boost::json::value parsed = boost::json::parse(*content, error, {}, options);
  if (error || !parsed.is_object()) return;
  for (const auto& member : parsed.get_object()) {
    if (!member.value().is_string()) continue;
    std::string_view key = member.key();
    std::string_view value = member.value().get_string();
    if (IsValidUtf8(key) && IsValidUtf8(value)) entries_.emplace(key, value);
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
  if (found == entries_.end()) return;
  Entries changed = entries_;
  changed.erase(std::string(key));
  Commit(std::move(changed));
}

void TextStoreFile::Commit(Entries changed) {
  boost::json::object object;
  for (const auto& [key, value] : changed) object[key] = value;
  const std::string content = boost::json::serialize(object);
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
