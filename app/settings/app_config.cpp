/*
 * Keeps the process-wide configuration: host values collect in one static map, and the first read
 * merges them over the build's entries into a table that then stays fixed.
 */
#include "app/settings/app_config.hpp"

#include "core/errors.hpp"

namespace cantivale::app {

namespace {

ConfigTable::Entries& LaidOver() {
  static ConfigTable::Entries values;
  return values;
}

std::optional<ConfigTable>& BuiltTable() {
  static std::optional<ConfigTable> table;
  return table;
}

}  // namespace

void AppConfig::LayOver(const ConfigTable::Entries& values) {
  if (BuiltTable()) {
    throw core::InvalidOperationException("The configuration was read before the host's values were laid over it.");
  }
  // Calls add up; for a key laid over twice, the last value wins.
  for (const auto& [key, value] : values) LaidOver().insert_or_assign(key, value);
}

const ConfigTable& AppConfig::Table() {
  std::optional<ConfigTable>& table = BuiltTable();
  if (!table) {
    ConfigTable::Entries entries = BuildTimeConfiguration();
    // Host keys the build lacks are added too.
    for (const auto& [key, value] : LaidOver()) entries.insert_or_assign(key, value);
    table.emplace(std::move(entries));
  }
  return *table;
}

}  // namespace cantivale::app
