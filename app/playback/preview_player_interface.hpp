// Plays a song's audio preview inside the app; one preview at a time.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"
#include "platform/events/event_source.hpp"

namespace cantivale::app {

// The preview's audio could not load or play, or stayed silent too long.
class PreviewNotPlayingException : public std::runtime_error {
 public:
  PreviewNotPlayingException() : std::runtime_error("The preview's audio does not play.") {}
};

class IPreviewPlayer {
 public:
  virtual ~IPreviewPlayer() = default;
  // Stops any preview and starts this one; completes once its sound really
  // plays. Throws PreviewNotPlayingException when the audio cannot load or
  // play or stays silent past the player's limit, and OperationCanceledException
  // when the token is cancelled or Stop is called first; nothing plays then.
  virtual platform::Task<void> PlayAsync(std::string audioUrl, platform::CancellationToken cancellation) = 0;
  // Stops and releases the preview; does nothing when none plays.
  virtual void Stop() = 0;
  // The sound of a preview that played broke off by itself (the page that
  // played it went away); raised on the UI thread.
  virtual platform::EventSource<>& Interrupted() = 0;
};

}  // namespace cantivale::app
