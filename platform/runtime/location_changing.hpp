// What a location-changing handler sees of a pending navigation, and the
// handle that keeps the handler registered.
//
//   registration_ = navigation.RegisterLocationChangingHandler(
//       [this](LocationChangingContext& context) -> Task<void> {
//         if (!context.IsNavigationIntercepted && TryStepBack()) context.PreventNavigation();
//         co_return;
//       });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class LocationChangingContext {
 public:
  LocationChangingContext(std::string target_location, bool is_navigation_intercepted,
                          platform::CancellationToken token)
      : TargetLocation(std::move(target_location)),
        IsNavigationIntercepted(is_navigation_intercepted),
        CancellationToken(std::move(token)) {}

  // The absolute address the navigation goes to.
  const std::string TargetLocation;
  // True for a link clicked in the page; false for the app's own navigations
  // and for the browser's back and forward.
  const bool IsNavigationIntercepted;
  // Cancelled when a newer navigation supersedes this one.
  const platform::CancellationToken CancellationToken;

  // Stops the navigation; the address stays where it was.
  void PreventNavigation() { prevented_ = true; }
  bool IsNavigationPrevented() const { return prevented_; }

 private:
  bool prevented_ = false;
};

using LocationChangingHandler = std::function<Task<void>(LocationChangingContext&)>;

namespace detail {
struct LocationChangingHandlers {
  std::vector<std::pair<std::uint64_t, LocationChangingHandler>> entries;
  std::uint64_t last_id = 0;
};
}  // namespace detail

// Keeps a location-changing handler registered until disposed or destroyed.
class LocationChangingRegistration {
 public:
  LocationChangingRegistration() = default;
  LocationChangingRegistration(std::weak_ptr<detail::LocationChangingHandlers> handlers, std::uint64_t id)
      : handlers_(std::move(handlers)), id_(id) {}
  LocationChangingRegistration(LocationChangingRegistration&& other) noexcept
      : handlers_(std::exchange(other.handlers_, {})), id_(other.id_) {}
  LocationChangingRegistration& operator=(LocationChangingRegistration&& other) noexcept {
    if (this != &other) {
      Dispose();
      handlers_ = std::exchange(other.handlers_, {});
      id_ = other.id_;
    }
    return *this;
  }
  ~LocationChangingRegistration() { Dispose(); }

  void Dispose() {
    if (auto handlers = std::exchange(handlers_, {}).lock()) {
      std::erase_if(handlers->entries, [this](const auto& entry) { return entry.first == id_; });
    }
  }

 private:
  std::weak_ptr<detail::LocationChangingHandlers> handlers_;
  std::uint64_t id_ = 0;
};

}  // namespace cantivale::platform
