// The app's view of the page address: where it is, navigating elsewhere, and
// being told of changes. Pages take it from the services; the browser host
// provides InProcessNavigationManager, tests FakeNavigationManager.
//
//   navigation.NavigateTo("settings");              // relative to BaseUri
//   navigation.NavigateTo("?view=1", true);         // replaces the history entry
//
// Every navigation -- the app's own, a link clicked in the page, the browser's
// back and forward -- first runs the registered location-changing handlers,
// which may prevent it. A navigation never reloads the page.
#pragma once

#include <string>
#include <string_view>

#include "platform/events/event_source.hpp"
#include "platform/runtime/location_changing.hpp"

namespace cantivale::platform {

struct LocationChangedEventArgs {
  std::string Location;
  bool IsNavigationIntercepted;
};

class NavigationManager {
 public:
  virtual ~NavigationManager() = default;

  // The current absolute address.
  virtual const std::string& Uri() const = 0;
  // The app's absolute base address, ending in '/'.
  virtual const std::string& BaseUri() const = 0;

  // Goes to uri (absolute, or relative to BaseUri), as a new history entry or
  // in place of the current one. Completes later, after the handlers.
  virtual void NavigateTo(std::string_view uri, bool replace = false) = 0;

  virtual LocationChangingRegistration RegisterLocationChangingHandler(LocationChangingHandler handler) = 0;

  // Raised on the UI thread after each navigation that went through.
  EventSource<LocationChangedEventArgs> LocationChanged;

  // uri resolved against BaseUri; std::invalid_argument when it is no URI reference.
  std::string ToAbsoluteUri(std::string_view uri) const;
  // The part of an absolute uri after BaseUri ("" for the base itself);
  // std::invalid_argument for an address outside the app.
  std::string ToBaseRelativePath(std::string_view uri) const;
};

}  // namespace cantivale::platform
