// The app's one window as pages see it: its resumed event, raised on the UI
// thread when the window comes back to the foreground (in the browser host:
// when the page becomes visible again). The host registers the window as a
// service; without a window (tests, no host) there is none to subscribe to.
//
//   if (auto window = Services().GetService<AppWindow>()) {
//     resumed_ = window->Resumed.Subscribe([this] { OnWindowResumed(); });
//   }
#pragma once

#include "platform/events/event_source.hpp"

namespace cantivale::platform {

class AppWindow {
 public:
  EventSource<> Resumed;
};

}  // namespace cantivale::platform
