// One decade chip of the set-up screen's song filters: its label and the year
// range a tap on it sets. The all-decades chip has neither bound.
//
//   DecadeOption{"90s", 1990, 1999}
#pragma once

#include <optional>

#include "core/record.hpp"

namespace cantivale::ui {

struct DecadeOption {
  core::Text Label;
  std::optional<int> From;
  std::optional<int> To;
  bool operator==(const DecadeOption&) const = default;
};
CANTIVALE_RECORD(DecadeOption, (Label, From, To))

}  // namespace cantivale::ui
