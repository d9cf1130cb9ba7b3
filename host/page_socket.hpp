// The WebSocket session of one shell page: reads text messages and hands them
// to the web-view host, writes queued messages one at a time in order. A
// message that is too large, binary or unreadable ends the session with a log
// line; nothing that a page sends can end app-host.
//
//   auto socket = std::make_shared<PageSocket>(std::move(accepted_stream));
//   socket->Start([](std::string_view text) { ... }, [] { ... closed ... });
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "host/page_channel.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::host {

// The largest message a page may send; events and replies are far smaller.
inline constexpr std::size_t kMaxPageMessage = 64 * 1024;
// The most bytes queued for a page that does not read; a page that falls
// further behind is dropped, and gets the current state when it reconnects.
inline constexpr std::size_t kMaxQueuedForPage = 8 * 1024 * 1024;

class PageSocket : public PageChannel, public std::enable_shared_from_this<PageSocket> {
 public:
  using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
  using MessageHandler = std::function<void(std::string_view)>;

  explicit PageSocket(Stream stream) : ws_(std::move(stream)) {}

  // Starts reading. on_message runs for each text message, on_closed once when
  // the session has ended for any reason; both on the stream's executor.
  void Start(MessageHandler on_message, std::function<void()> on_closed);

  void Send(std::string message) override;
  void Close(CloseReason reason) override;
  // Ends the connection at once, dropping what is queued: for a page too far
  // behind to be worth a close handshake.
  void Drop();

 private:
  platform::Task<void> ReadLoopAsync();
  platform::Task<void> WriteLoopAsync();
  void StartWriting();

  Stream ws_;
  MessageHandler on_message_;
  std::function<void()> on_closed_;
  std::deque<std::string> outbox_;
  std::size_t queued_bytes_ = 0;
  bool writing_ = false;
  std::optional<CloseReason> close_reason_;
  bool ended_ = false;
};

}  // namespace cantivale::host
