/*
 * Registers the snackbar service through a factory that makes a new instance and needs nothing
 * from the provider.
 */
#include "platform/kit/ui_service_extensions.hpp"

#include <memory>

#include "platform/kit/snackbar_service.hpp"

namespace cantivale::platform::kit {

ServiceCollection& UiServiceExtensions::AddUiComponents(ServiceCollection& services) {
  return services.AddScoped<SnackbarService>([](ServiceProvider&) { return std::make_shared<SnackbarService>(); });
}

}  // namespace cantivale::platform::kit
