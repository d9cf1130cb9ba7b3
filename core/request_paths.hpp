// Relative paths of backend requests that carry link data; the backend client
// puts its base address in front. Variable parts are percent-encoded.
//
//   RequestPaths::ResolvePath("card:cards.cantivale.app/us/7", "spotify")
//     -> "/api/v1/resolutions/card%3Acards.cantivale.app%2Fus%2F7?service=spotify"
#pragma once

#include "core/value_types.hpp"

#include <string>
#include <string_view>

namespace cantivale::core {

struct RequestPaths {
  // The path of the stored resolution of a parsed link's key, for the given
  // service when one is given.
  static std::string ResolvePath(std::string_view key, const Text& serviceKey);
};

}  // namespace cantivale::core
