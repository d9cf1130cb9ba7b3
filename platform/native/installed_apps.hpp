// The apps this device counts as installed, by the URI scheme each one
// handles ("spotify", "deezer"). A phone knows this; here app-host is told.
// The link launcher answers CanOpen for these schemes from this list.
//
//   services.AddInstance(std::make_shared<InstalledApps>(InstalledApps{{"spotify"}}));
#pragma once

#include <set>
#include <string>

namespace cantivale::platform {

struct InstalledApps {
  // Lower-case schemes, without the colon.
  std::set<std::string> Schemes;
};

}  // namespace cantivale::platform
