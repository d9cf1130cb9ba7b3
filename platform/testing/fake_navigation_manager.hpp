// The navigation manager of component tests: the real in-process behaviour
// (handlers, prevention, LocationChanged) with a browser that only records the
// addresses it is asked to show.
//
//   r.Navigation().NavigateTo("settings");
//   r.RunUntilIdle();
//   EXPECT_EQ(r.Navigation().History().back().Uri, "http://localhost/settings");
//   bool went = RunTask(r.Loop(), r.Navigation().HistoryMovedAsync("http://localhost/"));  // back
#pragma once

#include <string>
#include <vector>

#include <boost/asio/any_io_executor.hpp>

#include "platform/runtime/browser_location.hpp"
#include "platform/runtime/in_process_navigation_manager.hpp"

namespace cantivale::platform {

class FakeNavigationManager : private IBrowserLocation, public InProcessNavigationManager {
 public:
  struct HistoryEntry {
    std::string Uri;
    bool Replace;
    bool operator==(const HistoryEntry&) const = default;
  };

  static constexpr const char* kBaseUri = "http://localhost/";

  // Starts at the base address.
  explicit FakeNavigationManager(boost::asio::any_io_executor executor)
      : InProcessNavigationManager(std::move(executor), kBaseUri, kBaseUri, *this) {}

  // Every address shown for a navigation that went through, in order
  // (the browser's own back and forward steps show nothing).
  const std::vector<HistoryEntry>& History() const { return history_; }

 private:
  void ShowLocation(const std::string& uri, bool replace) override { history_.push_back(HistoryEntry{uri, replace}); }

  std::vector<HistoryEntry> history_;
};

}  // namespace cantivale::platform
