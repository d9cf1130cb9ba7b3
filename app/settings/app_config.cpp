#include "app/settings/app_config.hpp"

#include <cstdlib>

namespace cantivale::app {

const ConfigTable& AppConfig::Table() {
  static const ConfigTable table = [] {
    ConfigTable::Entries entries = BuildTimeConfiguration();
    if (const char* server_url = std::getenv(ServerUrlEnvironmentVariable); server_url && *server_url) {
      entries.insert_or_assign(std::string(ServerUrlKey), server_url);
    }
    return ConfigTable(std::move(entries));
  }();
  return table;
}

}  // namespace cantivale::app
