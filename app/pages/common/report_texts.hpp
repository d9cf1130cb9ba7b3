// The answers to a song report that the card page and the game page share,
// so that both pages say the same. The generic text also shows when nothing
// could be reported, so it claims no report.
#pragma once

#include <string_view>

namespace cantivale::app::report_texts {

inline constexpr std::string_view Generic = "Thanks for letting us know.";
inline constexpr std::string_view Declined = "This report was not accepted.";

}  // namespace cantivale::app::report_texts
