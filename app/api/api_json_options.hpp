// The JSON settings of every backend body (and of the stored advertising
// patch): member names written in camel case and read without regard to
// letter case, numbers also read from strings, enumerations by their declared
// names (read also from integers), absent members written as null. The rules
// themselves live in the record JSON mapping; this object is the one handle
// through which the app reads and writes with them.
//
//   std::string body = ApiClient::JsonOptions().Write(request);
//   std::optional<AdSettingsPatch> patch = ApiClient::JsonOptions().Read<AdSettingsPatch>(text);
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/json/json_mapping.hpp"

namespace cantivale::app {

struct ApiJsonOptions {
  template <class T>
  std::string Write(const T& value) const {
    return json::WriteJson(value);
  }

  // Nothing for the JSON null. Text that is not JSON, or JSON that does not
  // fit T, throws the JSON reader's boost::system::system_error.
  template <class T>
  std::optional<T> Read(std::string_view text) const {
    return json::ReadJson<T>(text);
  }
};

}  // namespace cantivale::app
