// How one scan ended: a code was read, the scanner closed without a code
// (cancel, back, or the page went away), or the camera permission is missing.
#pragma once

#include "core/record.hpp"

namespace cantivale::app {

enum class ScanOutcome : int { Scanned = 0, Cancelled = 1, PermissionDenied = 2 };
CANTIVALE_ENUM(ScanOutcome, Scanned, Cancelled, PermissionDenied)

}  // namespace cantivale::app
