// Holds a page's flag set for as long as it lives, so that every way out of
// a flow -- a return, an error, a cancellation -- clears it again. The flag
// keeps a second tap from starting the same flow twice.
//
//   if (scanning_) co_return;
//   {
//     FlagGuard guard(scanning_);
//     result = co_await OpenScannerAsync();
//   }
#pragma once

namespace cantivale::app {

class FlagGuard {
 public:
  explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
  FlagGuard(const FlagGuard&) = delete;
  FlagGuard& operator=(const FlagGuard&) = delete;
  ~FlagGuard() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace cantivale::app
