// One open connection to a shell page, as the web-view host sees it: text
// messages out, a close. The WebSocket session implements it; tests use fakes.
#pragma once

#include <string>
#include <string_view>

namespace cantivale::host {

// WebSocket close codes the shell page tells apart.
enum class CloseReason {
  // Another tab took over the app's one window.
  Replaced = 4001,
  // The page sent something that is not a message of the shell's protocol.
  ProtocolError = 4002,
  // app-host is stopping.
  ShuttingDown = 1001,
};

class PageChannel {
 public:
  virtual ~PageChannel() = default;
  // Queues a text message; messages go out in the order they were sent.
  virtual void Send(std::string message) = 0;
  // Sends what is queued, then closes; later sends are dropped.
  virtual void Close(CloseReason reason) = 0;
};

}  // namespace cantivale::host
