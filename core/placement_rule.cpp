#include "core/game_session.hpp"

namespace cantivale::core {

// Both bounds are inclusive, so a song of the same year as a neighbour fits
// on either side of it.
bool GameSession::IsCorrectPlacement(std::span<const int> years, int year, int position) {
  const int count = static_cast<int>(years.size());
  if (position < 0 || position > count) return false;
  bool fits_after_left = position == 0 || years[position - 1] <= year;
  bool fits_before_right = position == count || years[position] >= year;
  return fits_after_left && fits_before_right;
}

}  // namespace cantivale::core
