// The resolve-progress screen's steps: the first request, polling while the
// server works, and opening the ready song on the chosen service.
#pragma once

#include "core/record.hpp"

namespace cantivale::ui {

enum class ResolveStep : int { Requesting = 0, Waiting = 1, Opening = 2 };
CANTIVALE_ENUM(ResolveStep, Requesting, Waiting, Opening)

}  // namespace cantivale::ui
