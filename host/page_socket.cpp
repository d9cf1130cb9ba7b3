/*
 * Runs a WebSocket session as two coroutines on the stream's executor. The read loop lasts from
 * Start to the end of the connection and reports that end; a write loop is started when there is
 * something to send and finishes when the outbox is empty. They share the outbox and the flags
 * without a lock, so Send, Close and Drop must not run concurrently with them.
 */
#include "host/page_socket.hpp"

#include <iostream>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/error.hpp>

namespace cantivale::host {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;

namespace {

// Makes an awaited operation return its error as the first part of a tuple instead of throwing it.
constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);

bool IsOrdinaryEnd(const boost::system::error_code& error) {
  return error == websocket::error::closed || error == asio::error::eof || error == asio::error::operation_aborted ||
         error == asio::error::connection_reset || error == asio::error::not_connected;
}

}  // namespace

void PageSocket::Start(MessageHandler on_message, std::function<void()> on_closed) {
  on_message_ = std::move(on_message);
  on_closed_ = std::move(on_closed);
  // The captured pointer keeps the socket alive while the loop runs. It requires that a shared_ptr
  // already owns the socket; otherwise shared_from_this throws.
  asio::co_spawn(
      ws_.get_executor(), [self = shared_from_this()] { return self->ReadLoopAsync(); }, asio::detached);
}

void PageSocket::Send(std::string message) {
  if (close_reason_ || ended_) return;
  // The message being written has already left the count. With 8,000,000 bytes queued, 388,608
  // more just fit into 8 MiB; one byte more drops the page.
  if (queued_bytes_ + message.size() > kMaxQueuedForPage) {
    std::clog << "app-host: page connection dropped: the page fell over " << kMaxQueuedForPage << " bytes behind\n";
    Drop();
    return;
  }
  queued_bytes_ += message.size();
  outbox_.push_back(std::move(message));
  StartWriting();
}

void PageSocket::Drop() {
  if (ended_) return;
  // With a reason set, later Send and Close calls do nothing and the read loop discards what still
  // arrives.
  close_reason_ = CloseReason::ProtocolError;
  outbox_.clear();
  queued_bytes_ = 0;
  // Ends the pending read and write; the read loop then reports the end.
  auto& socket = boost::beast::get_lowest_layer(ws_).socket();
  boost::system::error_code ignored;
  socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket.cancel(ignored);
}

void PageSocket::Close(CloseReason reason) {
  // The first reason stands. A write loop already running sees it once the outbox is empty, so
  // queued messages go out before the close.
  if (close_reason_ || ended_) return;
  close_reason_ = reason;
  StartWriting();
}

void PageSocket::StartWriting() {
  if (writing_) return;
  // Set before the coroutine runs, so that a second Send cannot start another loop; the stream
  // allows one write at a time.
  writing_ = true;
  asio::co_spawn(
      ws_.get_executor(), [self = shared_from_this()] { return self->WriteLoopAsync(); }, asio::detached);
}

platform::Task<void> PageSocket::ReadLoopAsync() {
  boost::beast::flat_buffer buffer;
  for (;;) {
    auto [error, size] = co_await ws_.async_read(buffer, kNoThrow);
    if (error == websocket::error::message_too_big) {
      // The stream has already sent the close frame for it.
      std::clog << "app-host: page connection closed: the page sent a message over " << kMaxPageMessage << " bytes\n";
      break;
    }
    if (error) {
      if (!IsOrdinaryEnd(error)) std::clog << "app-host: page connection ended: " << error.message() << "\n";
      break;
    }
    const std::string text = boost::beast::buffers_to_string(buffer.data());
    // Without this the next message would be appended to the one just handled.
    buffer.consume(size);
    // Reading goes on until the page answers the close, so that it gets one.
    if (close_reason_) continue;
    if (!ws_.got_text()) {
      std::clog << "app-host: page connection closed: the page sent a binary message\n";
      Close(CloseReason::ProtocolError);
      continue;
    }
    try {
      on_message_(text);
    } catch (const std::exception& failure) {
      std::clog << "app-host: page connection closed: " << failure.what() << "\n";
      Close(CloseReason::ProtocolError);
    }
  }
  ended_ = true;
  outbox_.clear();
  queued_bytes_ = 0;
  // The handler is taken out before it is called, so it cannot run twice.
  if (on_closed_) std::exchange(on_closed_, nullptr)();
}

platform::Task<void> PageSocket::WriteLoopAsync() {
  ws_.text(true);
  while (!outbox_.empty() && !ended_) {
    // The write only refers to these bytes, so the coroutine holds them itself while Drop may
    // clear the outbox.
    std::string message = std::move(outbox_.front());
    outbox_.pop_front();
    queued_bytes_ -= message.size();
    auto [error, size] = co_await ws_.async_write(asio::buffer(message), kNoThrow);
    if (error) {
      outbox_.clear();
      queued_bytes_ = 0;
      break;
    }
  }
  if (close_reason_ && !ended_) {
    const websocket::close_reason reason(static_cast<std::uint16_t>(*close_reason_));
    co_await ws_.async_close(reason, kNoThrow);
  }
  writing_ = false;
}

}  // namespace cantivale::host
