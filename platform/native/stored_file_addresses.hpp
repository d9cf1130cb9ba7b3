// Addresses at which the web view loads files the app stored (a player's
// photo), so that a page names a file by a short address instead of carrying
// its bytes. An address changes when its file changes, so the web view may
// keep what it loaded; once the file is removed its address shows nothing.
//
//   if (auto address = addresses.AddressOf(photo_folder / name, "image/jpeg")) avatar.ImageUrl = *address;
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cantivale::platform {

class IStoredFileAddresses {
 public:
  virtual ~IStoredFileAddresses() = default;

  // The address of the file, loaded with the given content type; nothing
  // when the path names no regular file (a link to one does not count).
  virtual std::optional<std::string> AddressOf(const std::filesystem::path& file, std::string_view content_type) = 0;
};

}  // namespace cantivale::platform
