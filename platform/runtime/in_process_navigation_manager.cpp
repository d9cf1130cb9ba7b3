/*
 * Sends each navigation through one coroutine, NavigateAsync; the entry points resolve the target
 * against the base and differ only in the flags they pass. The coroutine supersedes the navigation
 * still pending, awaits the handlers in the order they registered, and only then changes the
 * address and raises LocationChanged. The handler list is shared with the registrations, which
 * erase their own entries.
 */
#include "platform/runtime/in_process_navigation_manager.hpp"

#include <algorithm>
#include <utility>

#include "platform/async/spawn.hpp"
#include "platform/async/task.hpp"

namespace cantivale::platform {

InProcessNavigationManager::InProcessNavigationManager(boost::asio::any_io_executor executor, std::string base_uri,
                                                       std::string uri, IBrowserLocation& browser)
    : executor_(std::move(executor)), base_uri_(std::move(base_uri)), uri_(std::move(uri)), browser_(browser) {}

void InProcessNavigationManager::NavigateTo(std::string_view uri, bool replace) {
  // The target is resolved into an owned string before the task starts, so a malformed uri throws
  // to the caller and the view need not outlive the call.
  Spawn(executor_, [](InProcessNavigationManager& self, std::string target, bool in_place) -> Task<void> {
    co_await self.NavigateAsync(std::move(target), in_place, false, true);
  }(*this, ToAbsoluteUri(uri), replace));
}

LocationChangingRegistration InProcessNavigationManager::RegisterLocationChangingHandler(
    LocationChangingHandler handler) {
  // Ids count up from 1 and are not reused, so IsRegistered cannot take a newer handler for a
  // disposed one.
  auto id = ++handlers_->last_id;
  handlers_->entries.emplace_back(id, std::move(handler));
  return LocationChangingRegistration(handlers_, id);
}

bool InProcessNavigationManager::IsRegistered(std::uint64_t id) const {
  return std::any_of(handlers_->entries.begin(), handlers_->entries.end(),
                     [id](const auto& entry) { return entry.first == id; });
}

Task<bool> InProcessNavigationManager::LinkClickedAsync(std::string uri) {
  return NavigateAsync(ToAbsoluteUri(uri), false, true, true);
}

Task<bool> InProcessNavigationManager::HistoryMovedAsync(std::string uri) {
  return NavigateAsync(ToAbsoluteUri(uri), false, false, false);
}

Task<bool> InProcessNavigationManager::NavigateAsync(std::string uri, bool replace, bool intercepted, bool show) {
  pending_.Cancel();
  pending_ = CancellationSource();
  auto token = pending_.Token();
  LocationChangingContext context(uri, intercepted, token);
  // A copy: handlers may register or dispose handlers while they run. One
  // disposed meanwhile is skipped, as its owner may be gone.
  auto handlers = handlers_->entries;
  for (auto& [id, handler] : handlers) {
    if (!IsRegistered(id)) continue;
    co_await handler(context);
    // Checked after each handler: once one prevents the navigation or a newer one begins, the rest
    // do not run.
    if (token.IsCancellationRequested() || context.IsNavigationPrevented()) co_return false;
  }
  if (show) browser_.ShowLocation(uri, replace);
  // Set before the event, so that a listener reading Uri() gets the new address.
  uri_ = uri;
  LocationChanged.Raise(LocationChangedEventArgs{uri, intercepted});
  co_return true;
}

}  // namespace cantivale::platform
