// The server's verdict on a song report. The server may send values without
// a member; they are kept as they came and print as their number.
#pragma once

#include "core/record.hpp"

namespace cantivale::core {

enum class ReportOutcome : int { Recorded = 0, Declined = 1, Corrected = 2, UnderReview = 3 };
CANTIVALE_ENUM(ReportOutcome, Recorded, Declined, Corrected, UnderReview)

}  // namespace cantivale::core
