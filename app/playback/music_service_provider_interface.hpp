// Opens songs on one music service. One provider is registered per catalogued
// service; the playback coordinator picks the provider by the link's service
// key. A refused or failed open is a not-successful result, never an error.
// The coordinator owns this interface and app/music implements it, so the
// music services depend on playback and not the other way round.
#pragma once

#include <optional>
#include <string>

#include "app/playback/playback_result.hpp"
#include "core/playback_link.hpp"
#include "core/song.hpp"
#include "platform/async/cancellation.hpp"
#include "platform/async/task_fwd.hpp"

namespace cantivale::app {

class IMusicServiceProvider {
 public:
  virtual ~IMusicServiceProvider() = default;
  // The key of the catalogued service this provider serves.
  virtual const std::string& Key() const = 0;
  virtual platform::Task<PlaybackResult> OpenAsync(std::optional<core::Song> song,
                                                   std::optional<core::PlaybackLink> link,
                                                   platform::CancellationToken cancellation) = 0;
};

}  // namespace cantivale::app
