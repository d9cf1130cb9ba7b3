// The body of a resolve request: the code to resolve and the service whose
// link is wanted; `Force` asks for a fresh resolution instead of a stored one.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct ResolveRequest {
  Text Code;
  Text ServiceKey;
  bool Force = false;
  bool operator==(const ResolveRequest&) const = default;
};
CANTIVALE_RECORD(ResolveRequest, (Code, ServiceKey, Force))

}  // namespace cantivale::core
