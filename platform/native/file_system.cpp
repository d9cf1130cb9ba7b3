/*
 * Answers each question about a path from the entry itself, so a link is never taken for the file
 * it points to. Listing and deleting keep going or report failure by their results; only reading
 * throws.
 */
#include "platform/native/file_system.hpp"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace cantivale::platform {

namespace fs = std::filesystem;

bool IsRegularFile(const fs::path& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() == fs::file_type::regular;
}

std::vector<fs::path> ListRegularFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  // A failed increment ends the loop, and the files gathered so far are still returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code entry_error;
    // An entry that cannot be examined is skipped; its own error code keeps the listing going.
    if (it->symlink_status(entry_error).type() == fs::file_type::regular) files.push_back(it->path());
  }
  return files;
}

std::string ReadAllBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw fs::filesystem_error("cannot open file", file, std::error_code(errno, std::generic_category()));
  std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw fs::filesystem_error("cannot read file", file, std::make_error_code(std::errc::io_error));
  return content;
}

bool TryDeleteFile(const fs::path& file) noexcept {
  std::error_code error;
  // Also false when nothing was there to delete.
  return fs::remove(file, error);
}

}  // namespace cantivale::platform
