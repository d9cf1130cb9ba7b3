// The body of the report that the user opened a song's link on a service.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct OpenedLinkRequest {
  Guid SongId{};
  Text ServiceKey;
  Text Url;
  bool operator==(const OpenedLinkRequest&) const = default;
};
CANTIVALE_RECORD(OpenedLinkRequest, (SongId, ServiceKey, Url))

}  // namespace cantivale::core
