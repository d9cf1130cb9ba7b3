// GUIDs: creation and the two text forms the system uses.
#pragma once

#include "core/value_types.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace cantivale::core {

// A new random (version 4) GUID.
Guid NewGuid();

// The standard form: 36 characters, lower-case, hyphenated.
std::string GuidText(const Guid& id);

// The 32-digit form without hyphens, lower-case.
std::string GuidTextN(const Guid& id);

// Reads the hyphenated or the 32-digit form, optionally in braces; nothing for other text.
std::optional<Guid> ParseGuid(std::string_view text);

}  // namespace cantivale::core
