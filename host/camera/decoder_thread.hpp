// The camera's decoder thread: frames are decoded here, never on the UI
// thread, by one CameraFrameReader, which paces its costlier passes over the
// frames of a scan. DecodeAsync queues a frame and what part of the video
// frame it holds; on the decoder thread the codes found go to on_decoded
// (only when there are some), then the awaiting coroutine resumes on its own
// executor with what part of a frame to read next (or with the error, should
// decoding or on_decoded throw). The thread stops and joins on destruction;
// frames still queued then are dropped and their awaiters never resume.
//
//   DecoderThread decoder;
//   FramePart next = co_await decoder.DecodeAsync(std::move(frame), FramePart::Viewfinder,
//                                                 [page](const BarcodeResults& codes) { ... });
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "host/camera/camera_frame_reader.hpp"
#include "host/camera/grey_frame.hpp"
#include "platform/async/completion_source.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/camera/barcode_result.hpp"

namespace cantivale::host {

class DecoderThread {
 public:
  using DecodedHandler = std::function<void(const platform::BarcodeResults&)>;

  DecoderThread();
  ~DecoderThread();
  DecoderThread(const DecoderThread&) = delete;
  DecoderThread& operator=(const DecoderThread&) = delete;

  platform::Task<FramePart> DecodeAsync(CameraFrame frame, FramePart part, DecodedHandler on_decoded);

 private:
  struct Job {
    CameraFrame Frame;
    FramePart Part = FramePart::Viewfinder;
    DecodedHandler OnDecoded;
    platform::TaskCompletionSource<FramePart> Done;
  };

  void Run(std::stop_token stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Job> jobs_;
  CameraFrameReader reader_;
  std::jthread thread_;
};

}  // namespace cantivale::host
