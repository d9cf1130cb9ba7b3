// Stored-file addresses for tests: "stored:", the file's path, ";" and the
// content type, for any path it is given.
#pragma once

#include "platform/native/stored_file_addresses.hpp"

namespace cantivale::platform {

class FakeStoredFileAddresses final : public IStoredFileAddresses {
 public:
  std::optional<std::string> AddressOf(const std::filesystem::path& file, std::string_view content_type) override {
    return "stored:" + file.string() + ";" + std::string(content_type);
  }
};

}  // namespace cantivale::platform
