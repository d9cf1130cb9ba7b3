// Makes flushing a folder to disk fail inside this test binary, to show what
// a store does when its file was already replaced but the folder flush fails.
// The binary's own fsync stands in for the C library's; files still flush.
//
//   FailingFolderFlush failing;  // until it goes out of scope
#pragma once

namespace cantivale::testing_support {

class FailingFolderFlush {
 public:
  FailingFolderFlush();
  ~FailingFolderFlush();
  FailingFolderFlush(const FailingFolderFlush&) = delete;
  FailingFolderFlush& operator=(const FailingFolderFlush&) = delete;
};

}  // namespace cantivale::testing_support
