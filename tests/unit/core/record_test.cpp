#include "core/record.hpp"

#include <gtest/gtest.h>

namespace cantivale::core {
namespace {

enum class Colour { Red = 0, Blue = 1 };
CANTIVALE_ENUM(Colour, Red, Blue)

struct Sample {
  Text Name;
  std::optional<int> Count;
  Real Score;
  Colour Tint = Colour::Red;
  List<int> Items;
  bool IsOn() const { return Count.has_value(); }
  bool operator==(const Sample&) const = default;
};
CANTIVALE_RECORD(Sample, (Name, Count, Score, Tint, Items, IsOn))

TEST(Record, TextFormShowsMembersComputedLastAndAbsentAsNothing) {
  Sample s{std::nullopt, 3, 1.5, Colour::Blue, MakeList<int>({1, 2})};
  EXPECT_EQ(ToString(s), "Sample { Name = , Count = 3, Score = 1.5, Tint = Blue, Items = List(2), IsOn = True }");
  s.Tint = static_cast<Colour>(7);
  EXPECT_NE(ToString(s).find("Tint = 7"), std::string::npos);
}

TEST(Record, ListsCompareByIdentity) {
  auto items = MakeList<int>({1});
  Sample a{"a", 1, 0.0, Colour::Red, items};
  Sample b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<Sample>{}(a), std::hash<Sample>{}(b));
  b.Items = MakeList<int>({1});
  EXPECT_NE(a, b);
}

TEST(Record, NotANumberEqualsItselfAndZerosHashAlike) {
  Sample a{"a", {}, std::nan(""), Colour::Red, nullptr};
  EXPECT_EQ(a, a);
  Sample plus{"a", {}, 0.0, Colour::Red, nullptr};
  Sample minus{"a", {}, -0.0, Colour::Red, nullptr};
  EXPECT_EQ(plus, minus);
  EXPECT_EQ(std::hash<Sample>{}(plus), std::hash<Sample>{}(minus));
}

TEST(Record, AbsentTextDiffersFromEmpty) {
  EXPECT_NE((Sample{std::nullopt, {}, 0.0, Colour::Red, nullptr}), (Sample{"", {}, 0.0, Colour::Red, nullptr}));
}

}  // namespace
}  // namespace cantivale::core
