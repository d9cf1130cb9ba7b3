/*
 * Pins the seeded generator first and then the QR-like picture built from it, since a change in
 * the draws would change the picture. The generator tests compare fixed sequences, ranges and
 * rejected arguments. The pattern tests parse the SVG text back into squares and check their
 * positions, sizes and classes, then rebuild the module set from the same seed and threshold. The
 * last test checks that separate component instances give identical markup.
 */
#include "ui/qr_illustration.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random/seeded_random.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::ui {
namespace {

// Expected draws come from an independent 30-line script written from the
// published description of the method (table of 56 with slot 0 unused, the
// 21-step walk when seeding, four mixing rounds subtracting the entry 31
// places on, read indices starting at 0 and 21, draws of 2^31-1 lowered by
// one, doubles = draw / (2^31-1)). The seed-0 start, 1559595546, is also the
// value widely quoted for this generator.
TEST(SeededRandom, FirstIntegerDrawsMatchTheReferenceSequence) {
  struct Case {
    std::int32_t seed;
    std::vector<std::int32_t> draws;
  };
  // The largest and the smallest 32-bit seed share one sequence, which differs from that of seed 0
  // in the third draw alone: 1649316172 instead of 1649316166. The smallest seed is written as a
  // subtraction because the literal 2147483648 does not fit a 32-bit int.
  const Case cases[] = {
      {0, {1559595546, 1755192844, 1649316166, 1198642031, 442452829}},
      {154, {385992265, 8144264, 885135256, 919922942, 1578050608}},
      // The largest seeds make the table mixing wrap around 32 bits.
      {2147483647, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
      {-2147483647 - 1, {1559595546, 1755192844, 1649316172, 1198642031, 442452829}},
  };
  for (const Case& c : cases) {
    platform::SeededRandom random(c.seed);
    for (std::int32_t expected : c.draws) EXPECT_EQ(random.Next(), expected) << "seed " << c.seed;
  }
}

TEST(SeededRandom, RangesAndDoublesMapTheSameDraws) {
  platform::SeededRandom doubles(154);
  // This is the first integer draw for seed 154 scaled down: 385992265 / 2147483647 = 0.1797...
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.17974165509442877);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.0037924684601800835);
  EXPECT_DOUBLE_EQ(doubles.NextDouble(), 0.4121732229423585);

  platform::SeededRandom percent(42);
  for (int expected : {66, 14, 12, 52, 16, 26, 72, 51}) EXPECT_EQ(percent.Next(100), expected);

  // Same seed as the percent run, so the same draws are mapped to another range. The upper bound
  // is exclusive, giving 1 to 6: the second draw was 14 out of 100, and 0.14 * 6 is below 1, so
  // the die shows 1.
  platform::SeededRandom dice(42);
  for (int expected : {5, 1, 1, 4, 2, 2}) EXPECT_EQ(dice.Next(1, 7), expected);

  // A range wider than 2^31-1 takes two draws per value.
  platform::SeededRandom wide(7);
  for (int expected : {822959690, -1419354886, -786909591})
    EXPECT_EQ(wide.Next(-2147483647 - 1, 2147483647), expected);
}

TEST(SeededRandom, RejectsInvertedOrNegativeRanges) {
  platform::SeededRandom random(1);
  EXPECT_THROW(random.Next(-1), std::invalid_argument);
  EXPECT_THROW(random.Next(5, 4), std::invalid_argument);
  // Equal bounds are not an error; the call returns the bound itself.
  EXPECT_EQ(random.Next(3, 3), 3);
}

struct Square {
  int x, y, size;
  std::string css_class;
};

// Reads the rect elements back in document order. The class group is optional and yields an empty
// string when absent. A rect written in another shape is skipped without notice, so callers need
// their own check on the count or on leftover text.
std::vector<Square> Squares(const std::string& pattern) {
  static const std::regex kRect(
      R"re(<rect(?: class="([a-z-]+)")? x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"/>)re");
  std::vector<Square> squares;
  for (auto it = std::sregex_iterator(pattern.begin(), pattern.end(), kRect); it != std::sregex_iterator(); ++it) {
    const auto& m = *it;
    EXPECT_EQ(m[4], m[5]);
    squares.push_back({std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), m[1]});
  }
  return squares;
}

// Three corner zones of 8 by 8 cells on the 25 by 25 grid: a finder of 7 plus one empty row and
// column towards the middle. On the right, x > 16 means columns 17 to 24, with 17 as the gap. The
// bottom right corner stays open to modules.
bool InCornerZone(int x, int y) { return (x < 8 && y < 8) || (x > 16 && y < 8) || (x < 8 && y > 16); }

TEST(QrIllustration, PatternDrawsModulesOutsideTheCornersThenThreeFinders) {
  const std::string pattern = QrIllustration::BuildPattern();
  const std::vector<Square> squares = Squares(pattern);
  // 190 modules, then three finders of three squares each. It is an ASSERT because the indexing
  // below would run past the end of a shorter list.
  ASSERT_EQ(squares.size(), 190u + 9u);
  // The whole pattern is squares and nothing else.
  EXPECT_EQ(std::regex_replace(pattern, std::regex("<rect[^>]*/>"), ""), "");

  std::vector<std::pair<int, int>> modules;
  for (std::size_t i = 0; i < 190; ++i) {
    EXPECT_EQ(squares[i].size, 1);
    EXPECT_FALSE(InCornerZone(squares[i].x, squares[i].y)) << squares[i].x << "," << squares[i].y;
    modules.emplace_back(squares[i].x, squares[i].y);
  }
  // Modules come row by row from the top and left to right within a row, so y rises first in the
  // list and the last one lies in row 24.
  const std::vector<std::pair<int, int>> first{{12, 0}, {14, 0}, {15, 0}, {9, 1}, {10, 1}, {12, 1}};
  EXPECT_EQ(std::vector(modules.begin(), modules.begin() + 6), first);
  EXPECT_EQ(modules.back(), std::make_pair(22, 24));

  const std::pair<int, int> finders[] = {{0, 0}, {18, 0}, {0, 18}};
  for (int f = 0; f < 3; ++f) {
    const auto [fx, fy] = finders[f];
    // The finders start at indices 190, 193 and 196. Within each, the squares shrink from 7 to 5
    // to 3 around one centre, and SVG paints later elements over earlier ones, so the large square
    // has to come first.
    const Square* finder = &squares[190 + 3 * static_cast<std::size_t>(f)];
    EXPECT_EQ((std::vector<int>{finder[0].x, finder[0].y, finder[0].size}), (std::vector<int>{fx, fy, 7}));
    EXPECT_EQ((std::vector<int>{finder[1].x, finder[1].y, finder[1].size}), (std::vector<int>{fx + 1, fy + 1, 5}));
    EXPECT_EQ((std::vector<int>{finder[2].x, finder[2].y, finder[2].size}), (std::vector<int>{fx + 2, fy + 2, 3}));
    EXPECT_EQ(finder[0].css_class, "");
    EXPECT_EQ(finder[1].css_class, "qr-gap");  // the ring in the background colour
    EXPECT_EQ(finder[2].css_class, "");
  }
}

TEST(QrIllustration, FillsACellOnlyForADrawAboveTheThreshold) {
  platform::SeededRandom random(QrIllustration::Seed);
  std::set<std::pair<int, int>> expected;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      // Corner cells are skipped before a number is drawn. Drawing for them too would shift the
      // sequence for the cells that follow and give a different picture.
      if (InCornerZone(x, y)) continue;
      if (random.NextDouble() > 0.52) expected.emplace(x, y);
    }
  }
  std::set<std::pair<int, int>> drawn;
  for (const Square& s : Squares(QrIllustration::BuildPattern())) {
    // Size 1 singles out the modules, as the finder squares measure 7, 5 and 3.
    if (s.size == 1) drawn.emplace(s.x, s.y);
  }
  EXPECT_EQ(drawn, expected);
}

TEST(QrIllustration, EveryInstanceRendersTheSamePatternDecoratively) {
  platform::TestRenderer first;
  platform::TestRenderer second;
  const auto& a = first.Render<QrIllustration>();
  const auto& b = second.Render<QrIllustration>();
  EXPECT_EQ(a.Pattern(), QrIllustration::BuildPattern());
  EXPECT_EQ(first.Markup(), second.Markup());

  auto outer = first.Find("div.qr-illustration");
  EXPECT_EQ(outer.GetAttribute("aria-hidden"), "true");
  EXPECT_EQ(outer.Find("svg").GetAttribute("viewBox"), "0 0 25 25");
  // The pattern of the second instance is looked up in the markup of the first, which ties the two
  // together.
  EXPECT_NE(first.Markup().find(std::string(b.Pattern())), std::string::npos);
}

}  // namespace
}  // namespace cantivale::ui
