/*
 * Checks how configuration texts become values: plain text, flags and the advertising settings,
 * each with its fallback. ConfigTable is tested on small tables built in place, while AppConfig is
 * tested on the one table of this build. That table is shared by the whole process and fixed once
 * read, so the AppConfig tests only read it or check that a change is refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

#include "app/settings/app_config.hpp"
#include "app/settings/config_table.hpp"
#include "core/errors.hpp"

namespace cantivale::app {
namespace {

using namespace std::string_literals;

TEST(ConfigTableTest, MissingKeysAndNullValuesReadAsEmptyText) {
  ConfigTable table({{"Present", "value"}, {"Null", std::nullopt}, {"Empty", ""}});

  EXPECT_EQ(table.Get("Present"), "value");
  EXPECT_EQ(table.Get("present"), "") << "keys are case-sensitive";
  // Get makes a null value, a missing key and an empty text look alike, and GetOrNull turns an
  // empty text into null as well.
  EXPECT_EQ(table.Get("Null"), "");
  EXPECT_EQ(table.Get("Missing"), "");
  EXPECT_EQ(table.GetOrNull("Present"), "value");
  EXPECT_EQ(table.GetOrNull("Null"), std::nullopt);
  EXPECT_EQ(table.GetOrNull("Empty"), std::nullopt);
}

TEST(ConfigTableTest, BoolReadsTrueOrFalseInAnyCaseWithSpaceAroundElseTheDefault) {
  struct Case {
    std::optional<std::string> value;
    bool default_value;
    bool expected;
  };
  // The s suffix keeps the NUL characters, which are trimmed like white space; without it "\0
  // false" would end at once and read as empty. The rows for "yes" and "1" default to false to
  // show that they do not count as true, and "tru e" shows that space inside the word is not
  // removed.
  const std::vector<Case> cases = {
      {"true", false, true},  {"TRUE", false, true},     {"tRuE", false, true},      {"  True \t", false, true},
      {"false", true, false}, {"\nFALSE ", true, false}, {"true\0\0"s, false, true}, {"\0 false"s, true, false},
      {"yes", false, false},  {"1", false, false},       {"", true, true},           {std::nullopt, true, true},
      {"tru e", true, true},
  };
  for (const auto& c : cases) {
    ConfigTable table({{"Flag", c.value}});
    EXPECT_EQ(table.GetBool("Flag", c.default_value), c.expected) << "value: " << c.value.value_or("<null>");
  }
  EXPECT_TRUE(ConfigTable({}).GetBool("Flag", true));
}

TEST(ConfigTableTest, AdSettingsTakeConfiguredValuesAndClampTheInterval) {
  struct Case {
    std::optional<std::string> interval;
    int expected;
  };
  // A whole number is clamped to 3 to 100: "2" gives 3, "500" gives 100, "-5" gives 3. What cannot
  // be read as an int gives the default 10, and so does "99999999999", which overflows and is not
  // clamped to 100.
  const std::vector<Case> cases = {
      {"2", 3}, {"500", 100},       {"42", 42},  {" +42 ", 42},       {"-5", 3},   {"abc", 10},
      {"", 10}, {std::nullopt, 10}, {"4.5", 10}, {"99999999999", 10}, {"+-7", 10},
  };
  for (const auto& c : cases) {
    ConfigTable table({{std::string(AppConfig::AdsInterstitialIntervalKey), c.interval}});
    EXPECT_EQ(table.BuildAdSettings().InterstitialInterval, c.expected)
        << "interval: " << c.interval.value_or("<null>");
  }
}

TEST(ConfigTableTest, AdFlagsFallBackToTheDefaultSettings) {
  const auto& defaults = core::AdSettings::Default();
  EXPECT_EQ(ConfigTable({}).BuildAdSettings(), defaults);

  // The interval is left out, so the last check shows that it falls back by itself while both
  // flags are set.
  ConfigTable table({{std::string(AppConfig::AdsBannerEnabledKey), "False"},
                     {std::string(AppConfig::AdsInterstitialEnabledKey), " TRUE"}});
  auto settings = table.BuildAdSettings();
  EXPECT_FALSE(settings.BannerEnabled);
  EXPECT_TRUE(settings.InterstitialEnabled);
  EXPECT_EQ(settings.InterstitialInterval, 10);
}

TEST(AppConfigTest, BuildConfiguresTheFakeBackendAndNoAdvertising) {
  EXPECT_FALSE(AppConfig::AdsEnabled());
  EXPECT_EQ(AppConfig::ClientKey(), "cantivale-dev-client");
  EXPECT_EQ(AppConfig::Get(AppConfig::BannerUnitIdKey), AppConfig::DefaultBannerUnitId);
  EXPECT_EQ(AppConfig::Get(AppConfig::InterstitialUnitIdKey), AppConfig::DefaultInterstitialUnitId);
  EXPECT_EQ(AppConfig::ServerUrl(), "http://127.0.0.1:8787");
  // The reads above have already built the table, so laying other values over it must throw and
  // leave the address as it was.
  EXPECT_THROW(AppConfig::LayOver({{std::string(AppConfig::ServerUrlKey), "http://127.0.0.1:9000"}}),
               core::InvalidOperationException)
      << "the table never changes once read";
  EXPECT_EQ(AppConfig::ServerUrl(), "http://127.0.0.1:8787");
}

// Set before any test runs, so before the table is built: the environment
// is no second way to replace the configured backend address.
const bool kServerUrlInEnvironment = ::setenv("CANTIVALE_SERVER_URL", "http://elsewhere.example", 1) == 0;

TEST(AppConfigTest, TheEnvironmentDoesNotReplaceTheBackendAddress) {
  // If the variable could not be set, the check below would pass without proving anything.
  ASSERT_TRUE(kServerUrlInEnvironment);
  EXPECT_EQ(AppConfig::ServerUrl(), "http://127.0.0.1:8787");
}

}  // namespace
}  // namespace cantivale::app
