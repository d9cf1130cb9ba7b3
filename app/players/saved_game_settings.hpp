// The last game settings, kept between runs for both game modes: the year
// range, the tag keys, the cards that win and the mistake limit (0: none).
#pragma once

#include <optional>
#include <string>

#include "core/record.hpp"

namespace cantivale::app {

struct SavedGameSettings {
  std::optional<int> YearFrom;
  std::optional<int> YearTo;
  core::List<std::string> Tags;
  int TargetCards = 0;
  int MaxMistakes = 0;
  bool operator==(const SavedGameSettings&) const = default;
};
CANTIVALE_RECORD(SavedGameSettings, (YearFrom, YearTo, Tags, TargetCards, MaxMistakes))

}  // namespace cantivale::app
