#include "core/ad_settings.hpp"
#include "core/interstitial_counter.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace cantivale::core {
namespace {

TEST(AdSettings, DefaultShowsBannersOnlyEveryTenEvents) {
  EXPECT_EQ(AdSettings::Default(), (AdSettings{true, false, 10}));
  EXPECT_EQ(ToString(AdSettings::Default()),
            "AdSettings { BannerEnabled = True, InterstitialEnabled = False, InterstitialInterval = 10, "
            "AnyEnabled = True }");
}

TEST(AdSettings, AnyEnabledIsEitherFlag) {
  EXPECT_FALSE((AdSettings{false, false, 10}.AnyEnabled()));
  EXPECT_TRUE((AdSettings{false, true, 10}.AnyEnabled()));
  EXPECT_TRUE((AdSettings{true, false, 10}.AnyEnabled()));
}

TEST(AdSettings, EqualStoredValuesGiveEqualSettingsAndHashes) {
  AdSettings a{true, true, 7};
  AdSettings b{true, true, 7};
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<AdSettings>{}(a), std::hash<AdSettings>{}(b));
  EXPECT_NE(a, (AdSettings{true, true, 8}));
}

TEST(AdSettings, NormalizeClampsTheIntervalAndKeepsTheFlags) {
  const std::vector<std::pair<std::int32_t, std::int32_t>> cases = {{-5, 3},  {0, 3},     {2, 3},     {3, 3},
                                                                    {10, 10}, {100, 100}, {101, 100}, {150, 100}};
  for (auto [raw, normal] : cases) {
    SCOPED_TRACE(raw);
    EXPECT_EQ((AdSettings{false, true, raw}.Normalize()), (AdSettings{false, true, normal}));
  }
}

struct ApplyCase {
  const char* name;
  AdSettings current;
  std::optional<AdSettingsPatch> patch;
  AdSettings expected;
};

TEST(AdSettings, ApplyReplacesPresentMembersKeepsAbsentOnesAndNormalises) {
  const std::vector<ApplyCase> cases = {
      {"interstitials only", {true, false, 10}, AdSettingsPatch{{}, true, {}}, {true, true, 10}},
      {"interval below range", {true, false, 10}, AdSettingsPatch{{}, {}, 1}, {true, false, 3}},
      {"every member", {true, false, 10}, AdSettingsPatch{false, true, 42}, {false, true, 42}},
      {"empty patch", {false, true, 20}, AdSettingsPatch{}, {false, true, 20}},
      {"absent patch normalises", {true, true, 500}, std::nullopt, {true, true, 100}},
      {"empty patch normalises", {true, true, 0}, AdSettingsPatch{}, {true, true, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.current.Apply(c.patch), c.expected);
  }
}

struct DueCase {
  AdSettings settings;
  std::int32_t count;
  bool due;
};

TEST(InterstitialCounter, IsDueOnceTheCountReachesTheNormalisedInterval) {
  const std::vector<DueCase> cases = {
      {{true, false, 10}, 0, false},   {{true, false, 10}, 10, false},  {{true, false, 3}, 1000, false},
      {{false, true, 10}, 9, false},   {{false, true, 10}, 10, true},   {{false, true, 10}, 11, true},
      {{false, true, 2}, 2, false},    {{false, true, 2}, 3, true},     {{false, true, 1}, 0, false},
      {{false, true, 500}, 100, true}, {{false, true, 500}, 99, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.settings) + " at " + std::to_string(c.count));
    InterstitialCounter counter;
    counter.Count = c.count;
    EXPECT_EQ(counter.IsDue(c.settings), c.due);
  }
}

TEST(InterstitialCounter, CountsFromZeroAndResetsAfterAnInterstitial) {
  AdSettings settings{false, true, 3};
  InterstitialCounter counter;
  EXPECT_EQ(counter.Count, 0);
  counter.Increment();
  counter.Increment();
  EXPECT_FALSE(counter.IsDue(settings));
  counter.Increment();
  EXPECT_TRUE(counter.IsDue(settings));
  counter.Reset();
  EXPECT_EQ(counter.Count, 0);
  EXPECT_FALSE(counter.IsDue(settings));
}

}  // namespace
}  // namespace cantivale::core
