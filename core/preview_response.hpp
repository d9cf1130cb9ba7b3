// The server's audio preview of one song; the URL must pass the media-URL
// policy before anything plays it.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

struct PreviewResponse {
  Text Url;
  Text Source;
  bool operator==(const PreviewResponse&) const = default;
};
CANTIVALE_RECORD(PreviewResponse, (Url, Source))

}  // namespace cantivale::core
