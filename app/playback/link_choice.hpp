// The two picks among a ready resolution's links that the card page and the
// game page make alike: the chosen service's fallback link, for a reply that
// has no link of its own for that service, and the first ordinary link of a
// service the app can open, for playing the song elsewhere.
//
//   auto link = reply.Link ? reply.Link : FallbackLinkOf(reply.Links, key);
//   if (!link) link = FirstPlayableLink(reply.Links, *coordinator);
#pragma once

#include <optional>
#include <string_view>

#include "core/playback_link.hpp"
#include "core/value_types.hpp"

namespace cantivale::app {

class PlaybackCoordinator;

// The first fallback link whose service key is `key` (ordinal); nothing for no list.
std::optional<core::PlaybackLink> FallbackLinkOf(const core::List<core::PlaybackLink>& links, std::string_view key);

// The first link that is not a fallback and whose service has a provider.
std::optional<core::PlaybackLink> FirstPlayableLink(const core::List<core::PlaybackLink>& links,
                                                    const PlaybackCoordinator& coordinator);

}  // namespace cantivale::app
