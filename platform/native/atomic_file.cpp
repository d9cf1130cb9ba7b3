/*
 * Writes files through a temporary sibling, reads them back whole and clears up after interrupted
 * writes. The writer and the cleaner share TemporaryPrefix and kTemporarySuffix, so a change to
 * the naming must keep IsTemporaryOf in step. Failed writes throw, while reading returns nothing
 * and cleaning passes over errors.
 */
#include "platform/native/atomic_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace cantivale::platform {

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  // Closes now, reporting a failed close (a late write error) to the caller.
  void Close(const std::string& what) {
    int fd = fd_;
    // Cleared before the call, so the destructor does not close the same number again, even when
    // this close fails.
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno(what);
  }

 private:
  int fd_;
};

// Creates the folder and its missing parents, each readable only by its owner.
void CreateFolders(const std::filesystem::path& folder) {
  // The recursion ends at a folder that exists or at the empty parent of a relative path. For
  // /a/b/c with only /a present, b is made first, then c.
  if (folder.empty() || std::filesystem::is_directory(folder)) return;
  CreateFolders(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("create folder " + folder.string());
}

void WriteAll(int fd, std::string_view content, const std::string& what) {
  // write may take only part of the content, so the view shrinks by what was taken: 10 bytes with
  // 4 written leave 6 for the next round.
  while (!content.empty()) {
    ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(what);
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() < 0) ThrowErrno("open folder " + folder.string());
  if (::fsync(dir.Get()) != 0) ThrowErrno("flush folder " + folder.string());
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  return file.parent_path().empty() ? "." : file.parent_path();
}

// Temporary files of `file` are ".<name>." followed by mkstemp's six letters or digits.
std::string TemporaryPrefix(const std::filesystem::path& file) { return "." + file.filename().string() + "."; }

constexpr std::string_view kTemporarySuffix = "XXXXXX";

// For preferences.json, ".preferences.json.a1B2c3" matches; ".preferences.json.bak" does not, as
// its ending has three characters instead of six.
bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTemporarySuffix.size() || !name.starts_with(prefix)) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& file, std::string_view content) {
  std::filesystem::path folder = FolderOf(file);
  CreateFolders(folder);

  // mkstemp replaces the six X's in the buffer itself, so it needs a writable, null-terminated
  // copy, and the real name is read back from there.
  std::string pattern = (folder / (TemporaryPrefix(file) + std::string(kTemporarySuffix))).string();
  std::vector<char> temp_name(pattern.begin(), pattern.end());
  temp_name.push_back('\0');
  // mkstemp creates the file with mode 0600, so it is never readable by others.
  FileDescriptor temp(::mkstemp(temp_name.data()));
  if (temp.Get() < 0) ThrowErrno("create temporary file in " + folder.string());
  std::filesystem::path temp_path(temp_name.data());
  try {
    WriteAll(temp.Get(), content, "write " + temp_path.string());
    if (::fsync(temp.Get()) != 0) ThrowErrno("flush " + temp_path.string());
    temp.Close("close " + temp_path.string());
    if (::rename(temp_path.c_str(), file.c_str()) != 0) ThrowErrno("replace " + file.string());
  } catch (...) {
    ::unlink(temp_path.c_str());
    throw;
  }
  // The new content is already in place here, so a throw from this step does not mean that the old
  // content is still there.
  SyncFolder(folder);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets the fail bit on content, not the bad bit on in, so it gives an empty string
  // rather than nullopt.
  if (in.bad()) return std::nullopt;
  return std::move(content).str();
}

// A leftover looks the same as the temporary file of a write in progress, so this must not run
// alongside one.
void RemoveLeftoverTemporaryFiles(const std::filesystem::path& file) {
  const std::string prefix = TemporaryPrefix(file);
  std::error_code error;
  std::filesystem::directory_iterator entry(FolderOf(file), error);
  for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
    std::error_code ignored;
    if (IsTemporaryOf(entry->path().filename().string(), prefix)) std::filesystem::remove(entry->path(), ignored);
  }
}

}  // namespace cantivale::platform
