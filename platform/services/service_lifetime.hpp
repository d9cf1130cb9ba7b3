// How long a registered service lives: one instance per root provider, or one
// per scope.
#pragma once

namespace cantivale::platform {

enum class ServiceLifetime { Singleton, Scoped };

}  // namespace cantivale::platform
