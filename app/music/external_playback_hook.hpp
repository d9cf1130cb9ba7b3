// Wraps every open of an external music app, so that a build can put a step
// of its own around it (the card page reads the two flags and may ask the
// hook to request or refresh whatever it needs).
//
//   bool opened = co_await hook.RunAsync("spotify", [&] { return OpenLinkAsync(link); }, token);
#pragma once

#include <functional>
#include <string>

#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::app {

class IExternalPlaybackHook {
 public:
  // Starts the open and completes with whether it opened.
  using OpenOperation = std::function<platform::Task<bool>()>;

  virtual ~IExternalPlaybackHook() = default;
  virtual bool IsRequired() const = 0;
  virtual bool IsSatisfied() const = 0;
  virtual void Request() = 0;
  virtual platform::Task<bool> RunAsync(std::string serviceKey, OpenOperation open,
                                        platform::CancellationToken cancellation) = 0;
  virtual void Refresh() = 0;
};

}  // namespace cantivale::app
