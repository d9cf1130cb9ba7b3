// app-host: runs the app's UI loop, serves its window on a local address and
// loads the app library. Prints the address to open, with the run secret.

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <memory>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include "host/app_library.hpp"
#include "host/browser_launcher.hpp"
#include "host/browser_services.hpp"
#include "host/browser_web_view.hpp"
#include "host/camera/camera_endpoint.hpp"
#include "host/host_options.hpp"
#include "host/http_server.hpp"
#include "host/renderer_error_reporter.hpp"
#include "host/run_secret.hpp"
#include "host/stored_files.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/app_data.hpp"
#include "platform/runtime/renderer.hpp"
#include "platform/services/service_provider.hpp"
#include "platform/time/system_clock.hpp"

namespace {

using namespace cantivale;
namespace asio = boost::asio;

// Follows the system's link to the running binary, so the result depends neither on the working
// directory nor on a symbolic link used to start it.
std::filesystem::path ExecutableFolder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

host::HostDefaults Defaults() {
  return host::HostDefaults{platform::AppDataDirectory(), ExecutableFolder() / "libcantivale-app.so"};
}

// Sets everything up in dependency order, then blocks in the loop until a stop signal. Locals go
// in reverse order, so what later objects refer to must be declared before them.
int Run(int argc, const char* const argv[]) {
  const host::HostDefaults defaults = Defaults();
  const host::HostOptions options = host::ParseHostOptions(argc, argv, defaults);
  if (options.ShowHelp) {
    std::cout << host::HostOptionsHelp(defaults);
    return 0;
  }

  // Declared before the server and so destroyed after it, along with coroutines still suspended at
  // shutdown. The 1 says that a single thread runs the loop.
  asio::io_context loop(1);
  auto ui_dispatcher = std::make_shared<platform::UiDispatcher>(loop);
  // Takes numeric addresses only; a host name such as localhost throws, and main prints the error.
  const asio::ip::address address = asio::ip::make_address(options.Address);
  if (!address.is_loopback()) {
    std::clog << "app-host: listening on " << address.to_string()
              << ", which other machines may reach; the run secret is all that guards the app\n";
  }

  // Every file service of the app, and the app itself, use the folder given here.
  platform::SetAppDataDirectory(options.AppDataFolder);
  const platform::HostEnvironment environment{options.AppDataFolder, options.BackendAddress, options.AdsEnabled,
                                              options.InstalledApps};
  // Declared ahead of the app description, the provider, the app object and the renderer, so it is
  // still there while they are destroyed.
  const host::AppLibrary library(options.AppLibrary);
  const platform::AppDescription app = library.Describe(environment);

  const std::string secret = host::NewRunSecret();
  const auto stored_files = std::make_shared<host::StoredFiles>(secret);
  // Both stay null until the server exists, since the web view needs its origin. The acceptors
  // capture them by reference and run only from the loop, which starts after both are filled.
  std::unique_ptr<host::BrowserWebView> web_view;
  std::unique_ptr<host::CameraEndpoint> camera;
  host::HttpServer server(
      loop, {address, options.Port}, host::ShellAssets(ExecutableFolder() / "shell", app.StyleSheets, stored_files),
      secret,
      {.Page = [&web_view](std::shared_ptr<host::PageSocket> socket) { web_view->Connect(std::move(socket)); },
       .Camera = [&camera](host::PageSocket::Stream stream) { camera->Accept(std::move(stream)); }});
  web_view = std::make_unique<host::BrowserWebView>(loop.get_executor(), server.Origin() + "/");
  // Looks the scanning page up when called, so it follows whichever page is shown then.
  camera = std::make_unique<host::CameraEndpoint>([&web_view] { return web_view->NativePages().ScanningPage(); });

  platform::ServiceCollection services;
  services.AddInstance<platform::IStoredFileAddresses>(stored_files);
  web_view->AddServices(services);
  host::AddBrowserServices(services, *web_view);
  services.AddInstance(ui_dispatcher);
  services.AddSingleton<platform::IClock, platform::SystemClock>();
  services.AddInstance(std::make_shared<platform::HostEnvironment>(environment));
  // Runs after the host's own registrations and before Build, the last moment at which services
  // can be added.
  if (app.ConfigureServices) app.ConfigureServices(services);
  platform::ServiceProvider provider = services.Build();
  const std::shared_ptr<void> app_object = app.CreateApp ? app.CreateApp(provider) : nullptr;
  platform::Renderer renderer(loop.get_executor(), provider);
  const host::RendererErrorReporter report_error(renderer);
  renderer.SetErrorHandler(report_error);
  web_view->Show(renderer);
  // Posted, so that the first render runs inside the loop like later UI work. An exception leaving
  // a handler would come out of loop.run() and end the program; caught here, it goes to the
  // renderer's error reporter instead.
  asio::post(loop, [&] {
    try {
      app.RenderRoot(renderer);
    } catch (...) {
      report_error(std::current_exception());
    }
  });

  asio::signal_set stop_signals(loop, SIGINT, SIGTERM);
  stop_signals.async_wait([&](const boost::system::error_code& error, int) {
    // Set when the wait was cancelled rather than a signal received.
    if (error) return;
    server.Stop();
    web_view->Close();
    // Makes run return without waiting for open connections, so it comes after the server and the
    // web view have been told to close.
    loop.stop();
  });

  server.Start();
  // Browsers keep the part after # to themselves, so the secret is not sent in the request for the
  // page.
  const std::string page_address = server.Origin() + "/#" + secret;
  // endl flushes, so the address also appears at once when output goes to a pipe, before the loop
  // blocks.
  std::cout << "Cantivale is running. Open " << page_address << std::endl;
  if (options.OpenBrowser && !host::OpenInDefaultBrowser(page_address)) {
    std::clog << "app-host: could not start the default browser; open the address above by hand\n";
  }
  loop.run();
  return 0;
}

}  // namespace

// Bad options, a port already in use and other setup failures end here as one line on stderr and
// exit code 1.
int main(int argc, char* argv[]) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "app-host: " << failure.what() << "\n";
    return 1;
  }
}
