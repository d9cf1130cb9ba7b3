// The allow-list a preview's audio URL must pass before the app plays it:
// HTTPS, no user information, and a host below one of the media domains the
// backend serves previews from.
#pragma once

#include "core/value_types.hpp"

namespace cantivale::core {

struct MediaUrlPolicy {
  // False for an absent, relative or unparsable URL and for any URL that
  // breaks one of the rules.
  static bool IsAllowedMediaUrl(const Text& url);
};

}  // namespace cantivale::core
