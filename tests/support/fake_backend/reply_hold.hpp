// Holds the replies of a fault's requests until the test releases them, so a
// test can look at what a page shows while a request is on its way without
// racing the server (see Fault::Hold). Thread-safe: the test releases, the
// server thread waits.
//
//   auto hold = std::make_shared<ReplyHold>();
//   backend.SetFault("/api/v1/reports/opened-link", Fault{.Hold = hold});
//   ... the page shows its waiting state ...
//   hold->Release();
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include <boost/asio/awaitable.hpp>

namespace cantivale::fake_backend {

class ReplyHold {
 public:
  // Lets every held reply go; later requests pass at once.
  void Release();
  // On the server thread: completes once Release has been called.
  boost::asio::awaitable<void> WaitAsync();

 private:
  std::mutex mutex_;
  bool released_ = false;
  std::vector<std::function<void()>> waiters_;
};

}  // namespace cantivale::fake_backend
