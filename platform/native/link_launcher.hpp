// The platform's link launcher: asks whether an app can handle a URI (an
// app's own scheme tells whether it is installed) and hands a URI to the app
// or browser that handles it. Both answers arrive later; false means the URI
// cannot be handled or the platform refused to open it.
//
//   if (co_await launcher.CanOpenAsync(boost::urls::url("spotify:"))) { ... }
//   bool opened = co_await launcher.OpenAsync(boost::urls::url("https://open.spotify.com/track/x"));
#pragma once

#include <boost/url/url.hpp>

#include "platform/async/task_fwd.hpp"

namespace cantivale::platform {

class ILinkLauncher {
 public:
  virtual ~ILinkLauncher() = default;
  virtual Task<bool> CanOpenAsync(boost::urls::url uri) = 0;
  virtual Task<bool> OpenAsync(boost::urls::url uri) = 0;
};

}  // namespace cantivale::platform
