/*
 * Layers a test's services over the app's own in the renderer's collection and deletes the
 * temporary folder when the object is destroyed. AppStartup::AddServices has to run first, because
 * the registrations after it are meant to take the place of the app's. The fakes are members
 * shared with the collection, so a test can prepare or read the same objects the page works with.
 * AppSettings and PlayerStore go in as factories, so they are built on demand.
 */
#include "tests/integration/page_services.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

#include "app/players/player_store.hpp"
#include "app/settings/app_settings.hpp"
#include "app/startup/app_startup.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/native/app_info.hpp"
#include "platform/native/haptics.hpp"
#include "platform/native/http_client.hpp"
#include "platform/native/link_launcher.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_stored_file_addresses.hpp"
#include "platform/time/system_clock.hpp"

namespace cantivale::app::testing {

namespace {

std::filesystem::path NewTemporaryFolder() {
  // mkdtemp replaces the six X characters in place, so the pattern must be a writable string, and
  // afterwards it holds the path of the new folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "cantivale-page-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  return pattern;
}

}  // namespace

PageServices::PageServices(platform::TestRenderer& r, std::function<std::string()> backend_url)
    : app_data(NewTemporaryFolder()) {
  auto& services = r.Services();
  AppStartup::AddServices(services, false);
  services.AddInstance<platform::IPreferences>(preferences);
  services.AddInstance<platform::ISecureStorage>(secure_storage);
  // The factory captures the shared pointers and the callback, not this. url() runs inside it, so
  // the backend's address need not be known yet when PageServices is constructed.
  services.AddSingleton<AppSettings>(
      [prefs = preferences, secure = secure_storage, url = std::move(backend_url)](platform::ServiceProvider&) {
        return std::make_shared<AppSettings>(prefs, secure, url());
      });
  services.AddInstance(std::make_shared<platform::HttpClient>(std::make_shared<platform::SystemClock>()));
  services.AddInstance(std::make_shared<platform::UiDispatcher>(r.Loop()));
  services.AddInstance<platform::IAppInfo>(std::make_shared<platform::FakeAppInfo>());
  services.AddInstance<platform::ILinkLauncher>(launcher);
  services.AddInstance<platform::IAudioSession>(audio);
  // One fake stands behind both audio interfaces, so session calls and player calls reach the same
  // object.
  services.AddInstance<platform::IMediaPlayerFactory>(audio);
  services.AddInstance<platform::IMediaPicker>(picker);
  services.AddInstance<platform::IHaptics>(haptics);
  services.AddInstance(window);
  services.AddInstance<platform::IStoredFileAddresses>(std::make_shared<platform::FakeStoredFileAddresses>());
  services.AddSingleton<PlayerStore>(
      [prefs = preferences, picker = picker, folder = app_data](platform::ServiceProvider& sp) {
        return std::make_shared<PlayerStore>(prefs, picker, sp.GetRequiredService<platform::IStoredFileAddresses>(),
                                             folder);
      });
}

PageServices::~PageServices() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(app_data, ignored);
}

}  // namespace cantivale::app::testing
