/*
 * Answers camera frames on one websocket at a time, in strict turns: it reads a binary frame,
 * decodes it, writes a one-word answer and only then reads again. The answer also decides how much
 * of the next frame is searched. The serving coroutine owns the stream, and the endpoint keeps
 * just a weak pointer, enough to close the stream when another connection arrives.
 */
#include "host/camera/camera_endpoint.hpp"

#include <iostream>
#include <memory>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "platform/async/spawn.hpp"

namespace cantivale::host {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

// Errors arrive as the first tuple element instead of being thrown, so a closed connection simply
// ends the loop.
constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);
constexpr std::string_view kSendWholePicture = "whole";

}  // namespace

void CameraEndpoint::Accept(PageSocket::Stream stream) {
  // Closing the socket ends the replaced connection's read or write, and with it its coroutine.
  if (auto replaced = serving_.lock()) replaced->next_layer().close();
  auto serving = std::make_shared<PageSocket::Stream>(std::move(stream));
  serving_ = serving;
  // Fetched beforehand because serving is moved from in the next statement, and the order in which
  // arguments are evaluated is not fixed.
  auto executor = serving->get_executor();
  platform::Spawn(executor, ServeAsync(std::move(serving)));
}

platform::Task<void> CameraEndpoint::ServeAsync(std::shared_ptr<PageSocket::Stream> serving) {
  PageSocket::Stream& stream = *serving;
  beast::flat_buffer buffer;
  FramePart part = FramePart::Viewfinder;
  for (;;) {
    auto [read_error, size] = co_await stream.async_read(buffer, kNoThrow);
    if (read_error) co_return;
    std::optional<CameraFrame> frame;
    // A text message leaves frame empty and is refused like a malformed one.
    if (!stream.got_text()) {
      const auto bytes = buffer.data();
      frame = ParseCameraFrame(std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
    }
    // A read appends to the buffer, so leftover bytes would end up in front of the next frame.
    buffer.consume(buffer.size());
    if (!frame) {
      std::clog << "app-host: camera connection closed: it sent something that is not a frame\n";
      co_await stream.async_close(websocket::close_reason(websocket::close_code::policy_error), kNoThrow);
      co_return;
    }
    const std::string_view answer = co_await AnswerAsync(std::move(*frame), part);
    // If the decoder asks for the whole picture after an empty viewfinder, the page is told
    // "whole" and its next frame is decoded as WholePicture; any other answer returns to the
    // viewfinder.
    part = answer == kSendWholePicture ? FramePart::WholePicture : FramePart::Viewfinder;
    stream.text(true);
    auto [write_error, written] = co_await stream.async_write(asio::buffer(answer), kNoThrow);
    if (write_error) co_return;
  }
}

platform::Task<std::string_view> CameraEndpoint::AnswerAsync(CameraFrame frame, FramePart part) {
  // Held until the codes are raised, since the page may be dismissed during the decoding. Without
  // a scanning page the answer is "stop", but the connection stays open for later frames.
  auto page = scanning_page_();
  if (!page) co_return "stop";
  // The decoder thread only hands the codes over; they are raised here, on
  // the UI thread, where the page subscribed. A named handler: GCC 12
  // destroys a temporary made inside a co_await expression twice.
  auto found = std::make_shared<platform::BarcodeResults>();
  DecoderThread::DecodedHandler keep = [found](const platform::BarcodeResults& codes) { *found = codes; };
  const FramePart next = co_await decoder_.DecodeAsync(std::move(frame), part, std::move(keep));
  if (found->empty()) co_return next == FramePart::WholePicture ? kSendWholePicture : "next";
  page->Camera->DetectionFinished.Raise(*found);
  // Checked after raising, because a subscriber may pause the scanning in response to the codes;
  // if none did, the page goes on with "next".
  co_return page->Camera->IsScanningPaused() ? "detected" : "next";
}

}  // namespace cantivale::host
