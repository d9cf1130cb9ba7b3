/*
 * Calls the open at once and returns its task directly, with no coroutine of its own around it.
 */
#include "app/music/null_external_playback_hook.hpp"

#include "platform/async/task.hpp"

namespace cantivale::app {

platform::Task<bool> NullExternalPlaybackHook::RunAsync(std::string /*serviceKey*/, OpenOperation open,
                                                        platform::CancellationToken /*cancellation*/) {
  return open();
}

}  // namespace cantivale::app
