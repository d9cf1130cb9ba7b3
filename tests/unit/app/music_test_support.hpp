// What the music tests share: a UI loop with its dispatcher, a fake link
// launcher, and the launcher and hook the providers use.
#pragma once

#include <boost/asio/io_context.hpp>

#include "app/music/music_app_launcher.hpp"
#include "app/music/null_external_playback_hook.hpp"
#include "platform/async/ui_dispatcher.hpp"
#include "platform/testing/fake_link_launcher.hpp"
#include "platform/testing/run_task.hpp"

namespace cantivale::app::testing {

struct MusicFixture {
  boost::asio::io_context loop;
  platform::UiDispatcher dispatcher{loop};
  platform::FakeLinkLauncher links;
  MusicAppLauncher launcher{links, dispatcher};
  NullExternalPlaybackHook hook;

  template <class T>
  T Await(platform::Task<T> task) {
    return platform::RunTask(loop, std::move(task));
  }
};

}  // namespace cantivale::app::testing
