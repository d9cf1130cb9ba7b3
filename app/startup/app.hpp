// The application object: holds the advertising service and opens the app's
// one window, whose page is the native MainPage. The window's title and the
// app colour behind the page are the shell's (index.html, shell.css); the app
// is always dark, as the shell's colour scheme and AppLayout's theme fix it,
// so there is no user theme to force here.
//
//   auto app = std::make_shared<App>(services);   // once the services are built
#pragma once

#include <memory>

#include "app/ads/ad_service.hpp"
#include "app/startup/main_page.hpp"
#include "platform/services/service_provider.hpp"

namespace cantivale::app {

class App {
 public:
  explicit App(platform::ServiceProvider& services);

  MainPage& Page() { return *page_; }

 private:
  std::unique_ptr<MainPage> CreateWindow(platform::ServiceProvider& services);

  std::shared_ptr<IAdService> ads_;
  std::unique_ptr<MainPage> page_;
};

}  // namespace cantivale::app
