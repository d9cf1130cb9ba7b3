// The navigation manager of an app whose page lives in a browser: the address
// is kept here and shown in the browser through IBrowserLocation. The host
// reports what happens in the page -- a link click, a back or forward step --
// and learns whether the handlers let it through.
//
//   InProcessNavigationManager navigation(executor, "http://127.0.0.1:8080/", start_uri, browser);
//   bool went = co_await navigation.LinkClickedAsync(href);   // host shows it when true
//   if (!co_await navigation.HistoryMovedAsync(uri)) RestoreHistoryEntry();
//
// One navigation at a time: a new one cancels the token of the one whose
// handlers still run, and that one then does not go through.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/runtime/browser_location.hpp"
#include "platform/runtime/navigation_manager.hpp"

namespace cantivale::platform {

class InProcessNavigationManager : public NavigationManager {
 public:
  // base_uri ends in '/'; uri is the absolute address the page opened with.
  InProcessNavigationManager(boost::asio::any_io_executor executor, std::string base_uri, std::string uri,
                             IBrowserLocation& browser);

  const std::string& Uri() const override { return uri_; }
  const std::string& BaseUri() const override { return base_uri_; }
  void NavigateTo(std::string_view uri, bool replace = false) override;
  LocationChangingRegistration RegisterLocationChangingHandler(LocationChangingHandler handler) override;

  // A link in the page was clicked (the browser did not follow it). True when
  // the navigation went through; the address is then shown as a new entry.
  Task<bool> LinkClickedAsync(std::string uri);
  // The browser already stepped back or forward to uri. False when a handler
  // prevented it: the host then puts the previous entry back.
  Task<bool> HistoryMovedAsync(std::string uri);

 private:
  Task<bool> NavigateAsync(std::string uri, bool replace, bool intercepted, bool show);
  bool IsRegistered(std::uint64_t id) const;

  boost::asio::any_io_executor executor_;
  std::string base_uri_;
  std::string uri_;
  IBrowserLocation& browser_;
  std::shared_ptr<detail::LocationChangingHandlers> handlers_ = std::make_shared<detail::LocationChangingHandlers>();
  CancellationSource pending_;
};

}  // namespace cantivale::platform
