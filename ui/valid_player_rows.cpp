/*
 * Steps past blank-named rows and counts the rest, caching nothing.
 */
#include "ui/valid_player_rows.hpp"

#include "core/text.hpp"

namespace cantivale::ui {

// Stops at rows_->size() at the latest, which equals end().
void ValidPlayerRows::Iterator::SkipBlankRows() {
  while (at_ < rows_->size() && core::IsNullOrWhiteSpace((*rows_)[at_]->Name)) ++at_;
}

std::size_t ValidPlayerRows::size() const {
  std::size_t count = 0;
  for (auto row = begin(); row != end(); ++row) ++count;
  return count;
}

}  // namespace cantivale::ui
