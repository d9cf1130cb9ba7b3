// The hook the app registers: nothing is required, and every open runs
// unchanged.
#pragma once

#include "app/music/external_playback_hook.hpp"

namespace cantivale::app {

class NullExternalPlaybackHook final : public IExternalPlaybackHook {
 public:
  bool IsRequired() const override { return false; }
  bool IsSatisfied() const override { return false; }
  void Request() override {}
  // Runs the open and gives its answer; the key and the token play no part.
  platform::Task<bool> RunAsync(std::string serviceKey, OpenOperation open,
                                platform::CancellationToken cancellation) override;
  void Refresh() override {}
};

}  // namespace cantivale::app
