/*
 * Hands frames from callers to one worker thread through a locked queue. DecodeAsync queues a job
 * and awaits its completion source; Run takes jobs in the order queued, reads them and completes
 * each with a result or an exception. Only Run touches the reader, so the lock guards just the
 * queue.
 */
#include "host/camera/decoder_thread.hpp"

#include <pthread.h>

#include <exception>

namespace cantivale::host {

// Starts running at once: thread_ must stay the last member declared, so that the queue and reader
// exist first.
DecoderThread::DecoderThread() : thread_([this](std::stop_token stop) { Run(stop); }) {
  // Named so that a profiler (or the scan benchmark) can find its CPU time.
  pthread_setname_np(thread_.native_handle(), "qr-decoder");
}

DecoderThread::~DecoderThread() {
  thread_.request_stop();
  thread_.join();
}

platform::Task<FramePart> DecoderThread::DecodeAsync(CameraFrame frame, FramePart part, DecodedHandler on_decoded) {
  platform::TaskCompletionSource<FramePart> done;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({std::move(frame), part, std::move(on_decoded), done});
  }
  wake_.notify_one();
  co_return co_await done.WaitAsync();
}

void DecoderThread::Run(std::stop_token stop) {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      // Moved out under the lock but decoded after its release, so a slow read does not block
      // DecodeAsync.
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      const FrameReading reading = reader_.Read(job.Frame, job.Part);
      if (!reading.Codes.empty()) job.OnDecoded(reading.Codes);
      job.Done.TrySetResult(reading.Next);
    } catch (...) {
      job.Done.TrySetException(std::current_exception());
    }
  }
}

}  // namespace cantivale::host
