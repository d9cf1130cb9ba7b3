/*
 * Fetches the advertising service and builds the page around it.
 */
#include "app/startup/app.hpp"

namespace cantivale::app {

// ads_ is declared before page_, so it is already set when CreateWindow reads it.
App::App(platform::ServiceProvider& services)
    : ads_(services.GetRequiredService<IAdService>()), page_(CreateWindow(services)) {}

std::unique_ptr<MainPage> App::CreateWindow(platform::ServiceProvider& services) {
  return std::make_unique<MainPage>(ads_, services.GetRequiredService<platform::IBannerHost>(),
                                    services.GetService<platform::IAdPlugin>());
}

}  // namespace cantivale::app
