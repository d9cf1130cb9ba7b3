/*
 * Gives regular files an address made from a keyed hash and later opens a file by that address.
 * AddressOf records the path, version and content type under the hash; Open looks the hash up and
 * compares the version again before it hands the file over. Both work on entries_, which takes no
 * lock here.
 */
#include "host/stored_files.hpp"

#include <fcntl.h>

#include <array>
#include <iterator>
#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <boost/algorithm/hex.hpp>

namespace cantivale::host {

namespace {

// 128 bits of the MAC are plenty for a key nobody may guess.
constexpr std::size_t kKeyBytes = 16;

}  // namespace

StoredFiles::Version StoredFiles::VersionOf(const struct stat& status) {
  return Version{status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

std::string StoredFiles::Key(const std::filesystem::path& file, const Version& version) const {
  // A path cannot contain a NUL, so the path and the numbers cannot run together: without it, "a1"
  // with device 2 and "a" with device 12 would give the same message.
  const std::string message = file.string() + '\0' + std::to_string(version.Device) + ' ' +
                              std::to_string(version.Inode) + ' ' + std::to_string(version.Size) + ' ' +
                              std::to_string(version.ModifiedSeconds) + ' ' +
                              std::to_string(version.ModifiedNanoseconds);
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int mac_size = 0;
  if (HMAC(EVP_sha256(), secret_.data(), static_cast<int>(secret_.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(),
           &mac_size) == nullptr) {
    throw std::runtime_error("the stored file's key could not be made");
  }
  std::string key;
  // Each byte becomes two hex digits, so the 16 bytes kept make a key of 32 characters.
  boost::algorithm::hex_lower(mac.begin(), mac.begin() + kKeyBytes, std::back_inserter(key));
  return key;
}

std::optional<std::string> StoredFiles::AddressOf(const std::filesystem::path& file, std::string_view content_type) {
  struct stat status {};
  // lstat does not follow a symbolic link, so a link fails the regular-file test and gets no
  // address, in step with O_NOFOLLOW in Open.
  if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const Version version = VersionOf(status);
  std::string key = Key(file, version);
  // An unchanged file yields the same key and overwrites its entry; the entry of an older version
  // stays until Open is asked for it.
  entries_.insert_or_assign(key, Entry{file, version, std::string(content_type)});
  return std::string(kStoredFilePrefix) + key;
}

std::optional<StoredFiles::OpenedFile> StoredFiles::Open(std::string_view path) {
  if (!path.starts_with(kStoredFilePrefix)) return std::nullopt;
  const auto entry = entries_.find(path.substr(kStoredFilePrefix.size()));
  if (entry == entries_.end()) return std::nullopt;
  // Not through a link, and without waiting on a pipe put in the file's place.
  boost::beast::file file;
  file.native_handle(::open(entry->second.File.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  // The status comes from the open descriptor, not the path, so the version compared is that of
  // the very file about to be sent.
  if (!file.is_open() || ::fstat(file.native_handle(), &status) != 0 || !S_ISREG(status.st_mode) ||
      VersionOf(status) != entry->second.FileVersion) {
    entries_.erase(entry);
    return std::nullopt;
  }
  OpenedFile opened{{}, entry->second.ContentType};
  boost::beast::error_code error;
  opened.Body.reset(std::move(file), error);
  if (error) return std::nullopt;
  return opened;
}

}  // namespace cantivale::host
