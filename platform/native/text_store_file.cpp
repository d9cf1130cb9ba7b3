#include "platform/native/text_store_file.hpp"

#include <boost/json.hpp>

#include "platform/native/atomic_file.hpp"

namespace cantivale::platform {

TextStoreFile::TextStoreFile(std::filesystem::path file) : file_(std::move(file)) {
  auto content = ReadWholeFile(file_);
  if (!content) return;
  boost::system::error_code error;
  boost::json::value parsed = boost::json::parse(*content, error);
  if (error || !parsed.is_object()) return;
  for (const auto& member : parsed.get_object()) {
    if (member.value().is_string()) {
      entries_.emplace(std::string(member.key()), std::string(member.value().get_string()));
    }
  }
}

std::optional<std::string> TextStoreFile::Get(std::string_view key) const {
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

bool TextStoreFile::ContainsKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void TextStoreFile::Set(std::string_view key, std::string value) {
  Entries changed = entries_;
  changed.insert_or_assign(std::string(key), std::move(value));
  Save(changed);
  entries_ = std::move(changed);
}

void TextStoreFile::Remove(std::string_view key) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return;
  Entries changed = entries_;
  changed.erase(std::string(key));
  Save(changed);
  entries_ = std::move(changed);
}

void TextStoreFile::Save(const Entries& entries) const {
  boost::json::object object;
  for (const auto& [key, value] : entries) object[key] = value;
  WriteFileAtomically(file_, boost::json::serialize(object));
}

}  // namespace cantivale::platform
