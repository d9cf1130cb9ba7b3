// Thrown by ServiceProvider::GetRequiredService when a type has no
// registration, and when the container is used wrongly (a dependency cycle, a
// scoped service asked of the root provider). The message names the type.
#pragma once

#include <stdexcept>
#include <string>

namespace cantivale::platform {

class ServiceResolutionException : public std::logic_error {
 public:
  explicit ServiceResolutionException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace cantivale::platform
