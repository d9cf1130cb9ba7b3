/*
 * Turns configuration texts into typed values. The typed reads go through Get, which folds a
 * missing key and an absent value into the empty string, then trim the text and fall back to the
 * caller's default when it does not parse.
 */
#include "app/settings/config_table.hpp"

#include <charconv>

#include "app/settings/app_config.hpp"
#include "core/text.hpp"

namespace cantivale::app {

namespace {

constexpr int DefaultInterstitialInterval = 10;

// Configured values may carry white space, or NUL characters from a padded
// buffer, around the text that counts.
std::string_view TrimWhiteSpaceAndNull(std::string_view text) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  auto trimmable = [](char c) { return c == '\0' || c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && trimmable(text.front())) text.remove_prefix(1);
  while (!text.empty() && trimmable(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ConfigTable::Get(std::string_view key) const {
  auto found = entries_.find(key);
  if (found == entries_.end() || !found->second) return {};
  return *found->second;
}

std::optional<std::string> ConfigTable::GetOrNull(std::string_view key) const {
  std::string value = Get(key);
  // Works on the untrimmed text, so a value of only spaces is still returned.
  if (value.empty()) return std::nullopt;
  return value;
}

bool ConfigTable::GetBool(std::string_view key, bool default_value) const {
  std::string value = Get(key);
  std::string_view text = TrimWhiteSpaceAndNull(value);
  if (core::EqualsOrdinalIgnoreCase(text, "true")) return true;
  if (core::EqualsOrdinalIgnoreCase(text, "false")) return false;
  return default_value;
}

int ConfigTable::GetInt32(std::string_view key, int default_value) const {
  std::string value = Get(key);
  std::string_view text = TrimWhiteSpaceAndNull(value);
  // from_chars takes a minus sign but not a plus sign.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be used up: " +12 " gives 12, but "12x" stops at the x and gives the
  // default, as does 2147483648, which overflows. "+-5" kept its plus sign above, so it fails here
  // instead of reading as -5.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return default_value;
  return number;
}

core::AdSettings ConfigTable::BuildAdSettings() const {
  const core::AdSettings& defaults = core::AdSettings::Default();
  return core::AdSettings{
      GetBool(AppConfig::AdsBannerEnabledKey, defaults.BannerEnabled),
      GetBool(AppConfig::AdsInterstitialEnabledKey, defaults.InterstitialEnabled),
      GetInt32(AppConfig::AdsInterstitialIntervalKey, DefaultInterstitialInterval),
  }
      .Normalize();
}

}  // namespace cantivale::app
