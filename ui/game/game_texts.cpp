/*
 * Picks singular or plural words, joins the progress line and groups digits by thousands, all
 * without state.
 */
#include "ui/game/game_texts.hpp"

namespace cantivale::ui::texts {

std::string_view Plural(int n, std::string_view singular, std::string_view plural) {
  return n == 1 ? singular : plural;
}

std::string CardProgress(int cards, int target) {
  return std::to_string(cards) + std::string(ProgressSeparator) + std::to_string(target) + std::string(CardsClosing);
}

std::string GroupedNumber(int n) {
  // Widened before the minus, since the lowest int has no positive int counterpart.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 12345 gets it at i = 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return n < 0 ? "-" + grouped : grouped;
}

}  // namespace cantivale::ui::texts
