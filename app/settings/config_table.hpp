// A read-only table of configuration texts by key, with the typed reads the
// app needs. AppConfig keeps the build's table in one of these; tests build
// their own to check how values are read.
//
//   ConfigTable table({{"AdsEnabled", " TRUE "}, {"BannerUnitId", std::nullopt}});
//   table.GetBool("AdsEnabled", false);   // true
//   table.GetOrNull("BannerUnitId");      // nothing
//
// No read throws: a missing key or absent value reads as the empty string,
// and a value that does not parse reads as the default.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/ad_settings.hpp"

namespace cantivale::app {

class ConfigTable {
 public:
  // Keys compare ordinally (case-sensitive); a key may hold no value.
  using Entries = std::map<std::string, std::optional<std::string>, std::less<>>;

  explicit ConfigTable(Entries entries) : entries_(std::move(entries)) {}

  // The value, or the empty string when the key is missing or holds no value.
  std::string Get(std::string_view key) const;
  // The value of Get when it is not empty, else nothing.
  std::optional<std::string> GetOrNull(std::string_view key) const;
  // "true" or "false" in any letter case, with white space or NUL characters
  // around it; anything else gives the default.
  bool GetBool(std::string_view key, bool default_value) const;
  // A whole decimal number in the 32-bit range, with an optional sign and
  // white space (or NUL characters) around it; anything else gives the default.
  int GetInt32(std::string_view key, int default_value) const;

  // The advertising settings the table configures, each value falling back to
  // AdSettings::Default() (the interval to 10), normalised.
  core::AdSettings BuildAdSettings() const;

 private:
  Entries entries_;
};

}  // namespace cantivale::app
