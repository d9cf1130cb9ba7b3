/*
 * Both picks walk the list in order and return a copy of the first match, so the list's order
 * decides between several; a missing list and a list without a match both give nothing.
 */
#include "app/playback/link_choice.hpp"

#include "app/playback/playback_coordinator.hpp"

namespace cantivale::app {

std::optional<core::PlaybackLink> FallbackLinkOf(const core::List<core::PlaybackLink>& links, std::string_view key) {
  if (!links) return std::nullopt;
  for (const core::PlaybackLink& link : *links) {
    if (link.IsFallback && link.ServiceKey == key) return link;
  }
  return std::nullopt;
}

std::optional<core::PlaybackLink> FirstPlayableLink(const core::List<core::PlaybackLink>& links,
                                                    const PlaybackCoordinator& coordinator) {
  if (!links) return std::nullopt;
  for (const core::PlaybackLink& link : *links) {
    // GetProvider finds nothing for an absent key, so such a link is passed over.
    if (!link.IsFallback && coordinator.GetProvider(link.ServiceKey)) return link;
  }
  return std::nullopt;
}

}  // namespace cantivale::app
