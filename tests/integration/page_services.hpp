// The app's services for a page that the test renderer shows: the app's own
// registration (AppStartup::AddServices, advertising off) with what would
// reach outside the test laid over it -- fakes of the device's services,
// settings that name the test's backend, an HTTP client whose time-out runs
// on real time (the backend on loopback answers in real time), a UI
// dispatcher on the test's loop, the players' files in a temporary folder and
// stored-file addresses that name the file.
// A fixture lays its own fakes over these, then takes the real services the
// page gets from TestRenderer::ComponentServices.
//
//   PageServices services(r, [this] { return backend_->BaseAddress(); });
//   r.Services().AddInstance<IAdService>(ads);
//   auto store = r.ComponentServices().GetRequiredService<GameStore>();
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/app_window.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_haptics.hpp"
#include "platform/testing/fake_link_launcher.hpp"
#include "platform/testing/fake_media_picker.hpp"
#include "platform/testing/fake_preferences.hpp"
#include "platform/testing/fake_secure_storage.hpp"
#include "platform/testing/test_renderer.hpp"

namespace cantivale::app::testing {

class PageServices {
 public:
  // backend_url is asked for when the settings are first made.
  PageServices(platform::TestRenderer& r, std::function<std::string()> backend_url);
  PageServices(const PageServices&) = delete;
  PageServices& operator=(const PageServices&) = delete;
  ~PageServices();

  std::shared_ptr<platform::FakePreferences> preferences = std::make_shared<platform::FakePreferences>();
  std::shared_ptr<platform::FakeSecureStorage> secure_storage = std::make_shared<platform::FakeSecureStorage>();
  std::shared_ptr<platform::FakeLinkLauncher> launcher = std::make_shared<platform::FakeLinkLauncher>();
  std::shared_ptr<platform::FakeAudioPlayer> audio = std::make_shared<platform::FakeAudioPlayer>();
  std::shared_ptr<platform::FakeMediaPicker> picker = std::make_shared<platform::FakeMediaPicker>();
  std::shared_ptr<platform::FakeHaptics> haptics = std::make_shared<platform::FakeHaptics>();
  std::shared_ptr<platform::AppWindow> window = std::make_shared<platform::AppWindow>();
  // The players' photos and the like.
  const std::filesystem::path app_data;
};

}  // namespace cantivale::app::testing
