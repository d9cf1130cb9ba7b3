/*
 * Returns the version from a macro that the build has to define.
 */
#include "platform/native/app_info.hpp"

namespace cantivale::platform {

std::string AppInfo::VersionString() const { return CANTIVALE_VERSION; }

}  // namespace cantivale::platform
