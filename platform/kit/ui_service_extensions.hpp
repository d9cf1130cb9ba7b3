// Registers the component kit's services with their default configuration:
// the snackbar service, one per web view scope. Start-up calls it once.
//
//   ServiceCollection services;
//   UiServiceExtensions::AddUiComponents(services);
#pragma once

#include "platform/services/service_collection.hpp"

namespace cantivale::platform::kit {

struct UiServiceExtensions {
  // Returns the same collection.
  static ServiceCollection& AddUiComponents(ServiceCollection& services);
};

}  // namespace cantivale::platform::kit
