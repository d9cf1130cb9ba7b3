// Plays a song's audio preview inside the app; one preview at a time.
#pragma once

#include <string>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::app {

class IPreviewPlayer {
 public:
  virtual ~IPreviewPlayer() = default;
  // Stops any preview and starts this one; completes once it has started,
  // without waiting for the audio to load or end.
  virtual platform::Task<void> PlayAsync(std::string audioUrl, platform::CancellationToken cancellation) = 0;
  // Stops and releases the preview; does nothing when none plays.
  virtual void Stop() = 0;
};

}  // namespace cantivale::app
