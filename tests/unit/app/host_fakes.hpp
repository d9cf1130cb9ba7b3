// The services app-host registers before the app's own, as recording fakes,
// so that tests can build the app's whole service collection without a
// browser: the UI dispatcher on the test's loop, a manual clock, app
// information, link launcher, photo picker, camera permission, audio,
// haptics and stored-file addresses.
//
//   AddHostFakes(services, loop);
//   AppStartup::AddServices(services, false);
#pragma once

#include <memory>

#include <boost/asio/io_context.hpp>

#include "platform/async/ui_dispatcher.hpp"
#include "platform/services/service_collection.hpp"
#include "platform/testing/fake_app_info.hpp"
#include "platform/testing/fake_audio_player.hpp"
#include "platform/testing/fake_camera_permission.hpp"
#include "platform/testing/fake_haptics.hpp"
#include "platform/testing/fake_link_launcher.hpp"
#include "platform/testing/fake_media_picker.hpp"
#include "platform/testing/fake_stored_file_addresses.hpp"
#include "platform/testing/manual_clock.hpp"

namespace cantivale::app {

inline void AddHostFakes(platform::ServiceCollection& services, boost::asio::io_context& loop) {
  auto audio = std::make_shared<platform::FakeAudioPlayer>();
  services.AddInstance(std::make_shared<platform::UiDispatcher>(loop));
  services.AddInstance<platform::IClock>(std::make_shared<platform::ManualClock>());
  services.AddInstance<platform::IAppInfo>(std::make_shared<platform::FakeAppInfo>());
  services.AddInstance<platform::ILinkLauncher>(std::make_shared<platform::FakeLinkLauncher>());
  services.AddInstance<platform::IMediaPicker>(std::make_shared<platform::FakeMediaPicker>());
  services.AddInstance<platform::ICameraPermission>(std::make_shared<platform::FakeCameraPermission>());
  services.AddInstance<platform::IAudioSession>(audio);
  services.AddInstance<platform::IMediaPlayerFactory>(audio);
  services.AddInstance<platform::IHaptics>(std::make_shared<platform::FakeHaptics>());
  services.AddInstance<platform::IStoredFileAddresses>(std::make_shared<platform::FakeStoredFileAddresses>());
}

}  // namespace cantivale::app
