#include "core/song_query.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cantivale::core {
namespace {

using Tags = std::vector<std::string>;

struct NormalizeCase {
  const char* name;
  SongQuery query;
  std::optional<int> year_from;
  std::optional<int> year_to;
  Tags tags;
  int page;
  int page_size;
};

TEST(SongQueryNormalize, BringsEveryMemberIntoBounds) {
  const std::string long_tag(61, 'a');
  const std::vector<NormalizeCase> cases = {
      {"swaps reversed years", {1999, 1980, nullptr, 0, 80}, 1980, 1999, {}, 0, 80},
      {"keeps a lone lower bound", {1999, {}, nullptr, 0, 80}, 1999, {}, {}, 0, 80},
      {"trims, lower-cases, drops and sorts tags",
       {{}, {}, MakeList<std::string>({" Rock ", "rock", "", "   ", long_tag, "Pop"}), 0, 80},
       {},
       {},
       {"pop", "rock"},
       0,
       80},
      {"keeps a tag of sixty characters",
       {{}, {}, MakeList<std::string>({std::string(60, 'b')}), 0, 80},
       {},
       {},
       {std::string(60, 'b')},
       0,
       80},
      {"wraps page -1", {{}, {}, nullptr, -1, 80}, {}, {}, {}, 63, 80},
      {"wraps page 64", {{}, {}, nullptr, 64, 80}, {}, {}, {}, 0, 80},
      {"wraps page 130", {{}, {}, nullptr, 130, 80}, {}, {}, {}, 2, 80},
      {"keeps page 63", {{}, {}, nullptr, 63, 80}, {}, {}, {}, 63, 80},
      {"raises page size 0", {{}, {}, nullptr, 0, 0}, {}, {}, {}, 0, 1},
      {"raises page size -5", {{}, {}, nullptr, 0, -5}, {}, {}, {}, 0, 1},
      {"caps page size 500", {{}, {}, nullptr, 0, 500}, {}, {}, {}, 0, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto normal = c.query.Normalize();
    EXPECT_EQ(normal.YearFrom, c.year_from);
    EXPECT_EQ(normal.YearTo, c.year_to);
    ASSERT_NE(normal.Tags, nullptr);
    EXPECT_EQ(*normal.Tags, c.tags);
    EXPECT_EQ(normal.Page, c.page);
    EXPECT_EQ(normal.PageSize, c.page_size);
  }
}

TEST(SongQueryNormalize, KeepsTheThirtyTagsThatSortFirst) {
  Tags given;
  for (int i = 39; i >= 0; --i) given.push_back("t" + std::to_string(100 + i));
  auto normal = SongQuery{{}, {}, MakeList(given), 0, 80}.Normalize();
  Tags expected;
  for (int i = 0; i < 30; ++i) expected.push_back("t" + std::to_string(100 + i));
  EXPECT_EQ(*normal.Tags, expected);
}

TEST(SongQueryNormalize, SortsTagsInUtf16Order) {
  // U+FF21 (fullwidth A, lower-cased to U+FF41) sorts after U+1F3B5 (a surrogate pair) in UTF-16, before it in UTF-8.
  auto normal = SongQuery{{}, {}, MakeList<std::string>({"\xEF\xBC\xA1", "\xF0\x9F\x8E\xB5"}), 0, 80}.Normalize();
  EXPECT_EQ(*normal.Tags, (Tags{"\xF0\x9F\x8E\xB5", "\xEF\xBD\x81"}));
}

TEST(SongQueryNormalize, LeavesTheQueryAloneAndIsStable) {
  auto tags = MakeList<std::string>({"Rock"});
  SongQuery query{2000, 1990, tags, 70, 0};
  auto once = query.Normalize();
  EXPECT_EQ(query, (SongQuery{2000, 1990, tags, 70, 0}));
  EXPECT_EQ(*query.Tags, Tags{"Rock"});
  auto twice = once.Normalize();
  EXPECT_NE(twice.Tags, once.Tags);
  EXPECT_EQ(*twice.Tags, *once.Tags);
  twice.Tags = once.Tags;
  EXPECT_EQ(twice, once);
}

TEST(SongQueryToQueryString, WritesTheNormalisedQuery) {
  const std::vector<std::pair<SongQuery, std::string>> cases = {
      {{{}, {}, nullptr, 5, 80}, "page=5&pageSize=80"},
      {{{}, {}, MakeList<std::string>({" ", ""}), 5, 80}, "page=5&pageSize=80"},
      {{1999, 1980, nullptr, -1, 500}, "yearFrom=1980&yearTo=1999&page=63&pageSize=200"},
      {{-50, {}, nullptr, 0, 80}, "yearFrom=-50&page=0&pageSize=80"},
      {{{}, 2001, MakeList<std::string>({"Rock", "hip-hop_~."}), 0, 80},
       "yearTo=2001&tags=hip-hop_~.%2Crock&page=0&pageSize=80"},
      {{{}, {}, MakeList<std::string>({"r&b", "new wave"}), 1, 10}, "tags=new%20wave%2Cr%26b&page=1&pageSize=10"},
      {{{}, {}, MakeList<std::string>({"Ünïcode"}), 0, 80}, "tags=%C3%BCn%C3%AFcode&page=0&pageSize=80"},
  };
  for (const auto& [query, expected] : cases) {
    EXPECT_EQ(query.ToQueryString(), expected) << query;
  }
}

}  // namespace
}  // namespace cantivale::core
