/*
 * Copies a parsed link's members into a payload, behind the schema tag.
 */
#include "core/link_payload.hpp"

namespace cantivale::core {

LinkPayload LinkPayload::From(const ParsedLink& link) {
  // The order is that of LinkPayload, where Key precedes Kind, unlike in ParsedLink.
  return LinkPayload{std::string(LinkLookupSchema),
                     link.Raw,
                     link.Key,
                     link.Kind,
                     link.Host,
                     link.Region,
                     link.Edition,
                     link.CardNumber,
                     link.TrackId};
}

}  // namespace cantivale::core
