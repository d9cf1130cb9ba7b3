// A parsed link as sent in a link-lookup exchange, tagged with the exchange's
// schema.
//
//   auto payload = LinkPayload::From(LinkParser::Parse(code));
#pragma once

#include "core/link_kind.hpp"
#include "core/parsed_link.hpp"
#include "core/record.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace cantivale::core {

// The schema tag of link-lookup payloads and replies.
inline constexpr std::string_view LinkLookupSchema = "cantivale.link-lookup";

struct LinkPayload {
  Text Schema;
  Text Raw;
  Text Key;
  LinkKind Kind = LinkKind::Other;
  Text Host;
  Text Region;
  Text Edition;
  std::optional<std::int32_t> CardNumber;
  Text TrackId;

  // The link's members under the current schema tag.
  static LinkPayload From(const ParsedLink& link);

  bool operator==(const LinkPayload&) const = default;
};
CANTIVALE_RECORD(LinkPayload, (Schema, Raw, Key, Kind, Host, Region, Edition, CardNumber, TrackId))

}  // namespace cantivale::core
