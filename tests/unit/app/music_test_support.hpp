// What the music tests share: a UI loop with its dispatcher, a fake link
// launcher, and the launcher and hook the providers use.
#pragma once

#include <memory>

#include <boost/asio/io_context.hpp>

#include "app/music/music_app_launcher.hpp"
#include "app/music/null_external_playback_hook.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/testing/fake_link_launcher.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app::testing {

struct MusicFixture {
  boost::asio::io_context loop;
  std::shared_ptr<platform::FakeLinkLauncher> fake_links = std::make_shared<platform::FakeLinkLauncher>();
  platform::FakeLinkLauncher& links = *fake_links;
  std::shared_ptr<MusicAppLauncher> launcher_ptr =
      std::make_shared<MusicAppLauncher>(fake_links, std::make_shared<platform::UiDispatcher>(loop));
  MusicAppLauncher& launcher = *launcher_ptr;
  std::shared_ptr<NullExternalPlaybackHook> hook = std::make_shared<NullExternalPlaybackHook>();

  template <class T>
  T Await(platform::Task<T> task) {
    return platform::RunTask(loop, std::move(task));
  }
};

}  // namespace cantivale::app::testing
