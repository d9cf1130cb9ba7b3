// Opens an address in the user's default browser (xdg-open), without waiting
// for it. The address goes to the opener as one argument; no shell is run.
#pragma once

#include <string>

namespace cantivale::host {

// False when the opener could not be started.
bool OpenInDefaultBrowser(const std::string& address);

}  // namespace cantivale::host
