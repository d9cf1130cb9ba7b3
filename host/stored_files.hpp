// The app's stored files that the web view may load (players' photos), each
// at an address of its own: kStoredFilePrefix and a key made with the run
// secret from the file's path and version (size, modification time, inode).
// A request names a key, never a path: only a key handed out for a file that
// is still there, unchanged, opens it, so no request reads any other file,
// and a removed or replaced file's address answers nothing. A changed file
// gets a new address, so the browser may keep a loaded file for good.
//
// Use from the UI thread only.
//
//   auto files = std::make_shared<StoredFiles>(secret);
//   services.AddInstance<platform::IStoredFileAddresses>(files);
//   if (auto opened = files->Open(request_path)) send(std::move(opened->Body), opened->ContentType);
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>

#include <boost/beast/http/file_body.hpp>

#include "platform/native/stored_file_addresses.hpp"

namespace cantivale::host {

// Paths under this prefix are stored files' addresses.
inline constexpr std::string_view kStoredFilePrefix = "/_files/";

class StoredFiles : public platform::IStoredFileAddresses {
 public:
  explicit StoredFiles(std::string secret) : secret_(std::move(secret)) {}

  std::optional<std::string> AddressOf(const std::filesystem::path& file, std::string_view content_type) override;

  struct OpenedFile {
    boost::beast::http::file_body::value_type Body;
    std::string ContentType;
  };
  // The file at this request path (without query), open for reading; nothing
  // for a path that is no address handed out, or whose file is gone or changed.
  std::optional<OpenedFile> Open(std::string_view path);

 private:
  // What tells one content of a path from another.
  struct Version {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedSeconds = 0;
    std::int64_t ModifiedNanoseconds = 0;
    bool operator==(const Version&) const = default;
  };
  struct Entry {
    std::filesystem::path File;
    Version FileVersion;
    std::string ContentType;
  };

  static Version VersionOf(const struct stat& status);
  std::string Key(const std::filesystem::path& file, const Version& version) const;

  std::string secret_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace cantivale::host
