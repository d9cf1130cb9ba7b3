/*
 * Replaces fsync for the program it is linked into, failing with EIO for folders while a
 * FailingFolderFlush exists.
 */
#include "tests/unit/app/failing_folder_flush.hpp"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<bool> fail_folder_flush{false};

}  // namespace

extern "C" int fsync(int fd) {
  struct stat info {};
  if (fail_folder_flush && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EIO;
    return -1;
  }
  // The raw system call is used because fsync here would call this function again.
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace cantivale::testing_support {

FailingFolderFlush::FailingFolderFlush() { fail_folder_flush = true; }

FailingFolderFlush::~FailingFolderFlush() { fail_folder_flush = false; }

}  // namespace cantivale::testing_support
