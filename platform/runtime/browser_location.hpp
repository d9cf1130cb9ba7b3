// What InProcessNavigationManager needs from the page that shows the app: put
// an address into the address bar and the history, without loading anything.
// The browser host implements it.
#pragma once

#include <string>

namespace cantivale::platform {

class IBrowserLocation {
 public:
  virtual ~IBrowserLocation() = default;
  // Shows uri as the page's address: a new history entry, or in place of the current one.
  virtual void ShowLocation(const std::string& uri, bool replace) = 0;
};

}  // namespace cantivale::platform
