// The camera's WebSocket endpoint: the shell page sends camera frames (see
// grey_frame.hpp) while its camera runs, one at a time, and gets one text
// answer per frame. Of each video frame it sends the viewfinder's part
// first, a small message read at once; the whole picture, several times the
// bytes, follows only when asked for. The answers:
//   "whole"     nothing read in the viewfinder's part, and the reader wants
//               the whole picture of the same video frame: send it;
//   "next"      send the next video frame's viewfinder part;
//   "detected"  a code was read and the page paused scanning: stop sending;
//   "stop"      no camera page is scanning now: stop sending.
// Frames are decoded on the decoder thread; the codes found go to the
// scanning page's camera view there. A text message or a malformed frame
// ends the connection as a protocol error. One camera connection is served
// at a time, each holding a frame's buffer: a new one (the page reloaded or
// started another scan) replaces the one before, which is closed.
//
//   CameraEndpoint camera([&pages] { return pages.ScanningPage(); });
//   server callback: camera.Accept(std::move(accepted_stream));
#pragma once

#include <functional>
#include <memory>

#include "host/camera/decoder_thread.hpp"
#include "host/page_socket.hpp"
#include "platform/pages/camera_page.hpp"

namespace cantivale::host {

class CameraEndpoint {
 public:
  using ScanningPage = std::function<std::shared_ptr<platform::CameraPage>()>;

  explicit CameraEndpoint(ScanningPage scanning_page) : scanning_page_(std::move(scanning_page)) {}

  // Serves the accepted WebSocket until it closes.
  void Accept(PageSocket::Stream stream);

 private:
  platform::Task<void> ServeAsync(std::shared_ptr<PageSocket::Stream> serving);
  platform::Task<std::string_view> AnswerAsync(CameraFrame frame, FramePart part);

  ScanningPage scanning_page_;
  std::weak_ptr<PageSocket::Stream> serving_;
  DecoderThread decoder_;
};

}  // namespace cantivale::host
